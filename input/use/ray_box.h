#pragma once
#include <optional>
#include <utility>

#include <glm/glm.hpp>

// Where a ray from `origin` along `dir` enters the box [lo, hi] (0 when it
// starts inside), by the slab test; nullopt when it misses or the box lies
// behind. An axis whose direction is at most 1e-6 counts as parallel.
inline std::optional<float> rayBoxEntry(glm::vec3 origin, glm::vec3 dir, glm::vec3 lo, glm::vec3 hi) {
    float tNear = 0.0f, tFar = 1e30f;
    for (int a = 0; a < 3; ++a) {
        const float inv = (dir[a] > 1e-6f || dir[a] < -1e-6f) ? 1.0f / dir[a] : 1e30f;
        float t0 = (lo[a] - origin[a]) * inv, t1 = (hi[a] - origin[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}
