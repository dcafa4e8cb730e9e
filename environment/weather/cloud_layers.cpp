/*
 * Builds the voxel clouds around the player as a vertex list held in a cache. buildCloudLayer
 * walks a grid that drifts with the scroll; placeCloud decides by hash whether a cell holds a
 * cloud and what size, distance sets the voxel edge, cloudDensities samples the shape and
 * meshCloud turns it into merged quads. Placement and noise come from integer hashes, so a cell
 * that still passes its chance gives the same cloud on every rebuild. cloudLayerStale compares
 * current inputs with those recorded in the cache, and cloudLayerDrawn has the last word before
 * drawing.
 */
#include "environment/weather/cloud_layers.h"

#include <algorithm>
#include <bitset>
#include <cmath>

// The row index is the archetype number. The switch in cloudDensity and the rain and storm tests
// below go by it, so rows cannot be reordered alone.
const CloudArchetype CLOUD_ARCHETYPES[4] = {
    {20.0f, 11.0f, 16.0f, 2.5f, 0.0f, 32.0f, 0.6f, 0.9f, 0.97f, 0.74f, 0},
    {50.0f, 4.0f, 30.0f, 4.0f, -6.0f, 75.0f, 0.5f, 0.72f, 0.83f, 0.67f, 1},
    {40.0f, 2.0f, 7.0f, 2.0f, 42.0f, 48.0f, 0.4f, 0.52f, 0.99f, 0.94f, 2},
    {35.0f, 50.0f, 28.0f, 2.0f, -20.0f, 90.0f, 0.55f, 0.95f, 0.68f, 0.28f, 3},
};

uint32_t cloudLcg(uint32_t h) { return h * 1664525u + 1013904223u; }

// Uses the top 24 bits, since the low bits of such a generator repeat quickly. The result is at
// least 0 and below 1.
float cloudUnit(uint32_t h) { return static_cast<float>(h >> 8) / 16777216.0f; }

// Archetype 2 ignores the cover. For the others the cap of 0.95 leaves some cells empty even under
// a full sky.
float cloudSpawnChance(int archetype, float cover) {
    if (archetype == 2) return 0.32f;
    return std::min(1.2f * cover * CLOUD_ARCHETYPES[archetype].coverage, 0.95f);
}

// Compares squares: 80 and 180 are the two distances. The ramp reaches 1 + 0.015 * 100 = 2.5 at
// 180, so the size does not jump there.
float cloudVoxelEdge(float voxelSize, float d) {
    const float d2 = d * d;
    if (d2 > 32400.002f) return voxelSize * 2.5f;
    if (d2 > 6400.0005f) return voxelSize * (1.0f + 0.015f * (d - 80.0f));
    return voxelSize;
}

// Rounds up so the cells span the whole diameter: radius 16 with edge 2.5 gives 12.8, so 13. The
// cap of 20 also bounds the bitsets in meshCloud.
glm::ivec3 cloudGridCells(float rx, float ry, float rz, float v) {
    auto cells = [v](float r, int lo, int hi) { return std::clamp(static_cast<int>(std::ceil(2.0f * r / v)), lo, hi); };
    return {cells(rx, 3, 20), cells(ry, 2, 14), cells(rz, 3, 20)};
}

// Writes out only on success, and leaves v and the cell counts for the caller to fill.
bool placeCloud(int k, int cellX, int cellZ, float chance, float scrollX, float scrollZ, CloudShape& out) {
    const uint32_t uk = static_cast<uint32_t>(k);
    // Casting to unsigned makes negative cells wrap in a defined way.
    const uint32_t rowSeed =
        (uk * 0x9E3779B9u + 0xDEADBEEFu) ^ ((static_cast<uint32_t>(cellZ) + 1331u * uk + 4096u) * 1013904223u);
    uint32_t h = cloudLcg(((static_cast<uint32_t>(cellX) + 997u * uk + 4096u) * 1664525u) ^ rowSeed);
    // The first draw decides presence and the next three shape the cloud. Changing their order or
    // number would rearrange the whole sky.
    if (cloudUnit(h) > chance) return false;
    h = cloudLcg(h);
    const float u1 = cloudUnit(h);
    h = cloudLcg(h);
    const float u2 = cloudUnit(h);
    h = cloudLcg(h);
    const float u3 = cloudUnit(h);
    const CloudArchetype& A = CLOUD_ARCHETYPES[k];
    const float c = A.cellSize;
    out.archetype = k;
    out.hash = h;
    // Jitter moves the centre up to 0.3 of a cell either way, and the scroll carries the whole
    // grid along.
    out.centre = {c * (static_cast<float>(cellX) + 0.6f * (u1 - 0.5f)) + scrollX, 220.0f + A.altitude,
                  c * (static_cast<float>(cellZ) + 0.6f * (u2 - 0.5f)) + scrollZ};
    // One factor from 0.8 to 1.2 for all three radii keeps the archetype's proportions.
    const float sigma = 0.8f + 0.4f * u3;
    out.rx = sigma * A.radiusX;
    out.ry = sigma * A.radiusY;
    out.rz = sigma * A.radiusZ;
    return true;
}

namespace {
float lattice(uint32_t seed, int32_t a, int32_t b, int32_t c) {
    const uint32_t m = (static_cast<uint32_t>(a) * 1664525u) ^ (static_cast<uint32_t>(b) * 1013904223u) ^
                       (static_cast<uint32_t>(c) * 0x85EBCA77u) ^ seed;
    return cloudUnit(cloudLcg(m));
}
}  // namespace

// Blends the hashed values of the eight surrounding lattice points, along x, then z, then y. The
// cloud's hash seeds the lattice, so clouds of one archetype differ.
float cloudNoise(uint32_t hash, float X, float Y, float Z) {
    const uint32_t seed = hash ^ 0xC0FFEE42u;
    const float px = 1.8f * X, py = 1.8f * Y, pz = 1.8f * Z;
    // Floor is needed because the coordinates run negative on one side of the centre; truncation
    // would mirror the cells around 0.
    const float fx0 = std::floor(px), fy0 = std::floor(py), fz0 = std::floor(pz);
    const int32_t lx = static_cast<int32_t>(fx0), ly = static_cast<int32_t>(fy0), lz = static_cast<int32_t>(fz0);
    // The slope is 0 at both ends, which hides creases where lattice cells meet.
    auto ease = [](float f) { return f * f * (3.0f - 2.0f * f); };
    const float wx = ease(px - fx0), wy = ease(py - fy0), wz = ease(pz - fz0);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float plane[2];
    for (int dy = 0; dy < 2; ++dy) {
        const float z0 = lerp(lattice(seed, lx, ly + dy, lz), lattice(seed, lx + 1, ly + dy, lz), wx);
        const float z1 = lerp(lattice(seed, lx, ly + dy, lz + 1), lattice(seed, lx + 1, ly + dy, lz + 1), wx);
        plane[dy] = lerp(z0, z1, wz);
    }
    return lerp(plane[0], plane[1], wy);
}

// Maps a sample to coordinates where the ellipsoid has radius 1, and returns 0 outside it. With rx
// 16 and v 2.5, i = 6 gives X = (15 - 16) / 16 = -0.0625.
float cloudDensity(const CloudShape& c, int i, int j, int k) {
    const float v = c.v;
    const float X = (static_cast<float>(i) * v - c.rx) / c.rx;
    const float Y = (static_cast<float>(j) * v - c.ry) / c.ry;
    const float Z = (static_cast<float>(k) * v - c.rz) / c.rz;
    const float r2 = X * X + Y * Y + Z * Z;
    if (r2 >= 1.0f) return 0.0f;
    // Noise scales the density between 0.6 and 1.3, roughening the surface once CLOUD_SOLID cuts
    // it.
    const float q = 0.6f + 0.7f * cloudNoise(c.hash, X, Y, Z);
    switch (c.archetype) {
    case 0: return (1.0f - r2) * q;
    case 1: return r2 < 0.8f ? (0.8f - r2) * q : 0.0f;
    case 2: {
        // Distance from the x axis alone makes a streak along x. The factor reaches 0 exactly at s
        // = 0.4, so the cut-off leaves no step.
        const float s = Y * Y + Z * Z;
        return s < 0.4f ? (1.0f - r2) * (1.0f - 2.5f * s) * q : 0.0f;
    }
    // A column that spreads at the top: g is the squared distance from the vertical axis, and t
    // thins the density toward top and bottom.
    default: {
        const float g = X * X + Z * Z;
        const float ay3 = std::fabs(Y) * std::fabs(Y) * std::fabs(Y);
        const float t = ay3 >= 1.0f ? 0.0f : 1.0f - ay3;
        float base = std::max(1.0f - g, 0.0f) * t;
        const float hoff = static_cast<float>(j) * v - c.ry;
        if (hoff > 0.7f * c.ry) {
            // e starts at -1, where the formula equals the plain column, and rises to -0.5 at the
            // top. There g = 0.8 gives 0.6 where the column gives 0.2, before t is applied.
            const float e = (hoff - 0.7f * c.ry) / (0.6f * c.ry) - 1.0f;
            if (g * e > -1.0f) base = std::max(base, (1.0f + g * e) * t);
        }
        return std::min(base, 1.0f) * q;
    }
    }
}

std::vector<float> cloudDensities(const CloudShape& c) {
    const int NX = c.nx + 1, NY = c.ny + 1, NZ = c.nz + 1;
    std::vector<float> d(static_cast<size_t>(NX) * NY * NZ);
    size_t n = 0;
    // x varies fastest, then z, then y. The index in meshCloud's solid() must follow the same
    // order.
    for (int j = 0; j < NY; ++j)
        for (int k = 0; k < NZ; ++k)
            for (int i = 0; i < NX; ++i) d[n++] = cloudDensity(c, i, j, k);
    return d;
}

namespace {

struct FaceDir {
    int axis, sign, u, w;
    float bright;
};
// +y, -y, -z, +z, -x, +x; u is the run axis, w the axis runs extend into.
constexpr FaceDir DIRS[6] = {
    {1, +1, 0, 2, 1.0f}, {1, -1, 0, 2, 0.55f}, {2, -1, 0, 1, 0.8f},
    {2, +1, 0, 1, 0.8f}, {0, -1, 2, 1, 0.7f},  {0, +1, 2, 1, 0.7f},
};
constexpr float SEAM = 0.02f;  // quads overlap their neighbours by twice this

void pushVertex(std::vector<float>& out, const float p[3], float bright) {
    out.insert(out.end(), {p[0], p[1], p[2], bright});
}

}  // namespace

// Appends to out, and expects density from cloudDensities for this same shape. For each direction
// and slice it marks the exposed faces, then merges them into rectangles to save vertices.
void meshCloud(const CloudShape& c, const std::vector<float>& density, std::vector<float>& out) {
    const int N[3] = {c.nx + 1, c.ny + 1, c.nz + 1};
    const float base[3] = {c.centre.x - c.rx, c.centre.y - c.ry, c.centre.z - c.rz};
    const float v = c.v, hv = 0.5f * c.v;
    auto solid = [&](const int s[3]) {
        for (int a = 0; a < 3; ++a)
            if (s[a] < 0 || s[a] >= N[a]) return false;
        return density[static_cast<size_t>(s[0]) + static_cast<size_t>(N[0]) * (s[2] + static_cast<size_t>(N[2]) * s[1])] >=
               CLOUD_SOLID;
    };
    // Room for the largest slice: 20 cells a side means 21 samples.
    std::bitset<21 * 21> face, taken;
    for (const FaceDir& d : DIRS) {
        const int NU = N[d.u], NW = N[d.w];
        for (int slice = 0; slice < N[d.axis]; ++slice) {
            face.reset();
            taken.reset();
            for (int w = 0; w < NW; ++w)
                for (int u = 0; u < NU; ++u) {
                    int s[3];
                    s[d.axis] = slice;
                    s[d.u] = u;
                    s[d.w] = w;
                    if (!solid(s)) continue;
                    s[d.axis] += d.sign;
                    // Only a face whose neighbour in this direction is empty can be seen, so inner
                    // faces are skipped.
                    if (!solid(s)) face.set(static_cast<size_t>(w * NU + u));
                }
            auto open = [&](int u, int w) {
                const size_t b = static_cast<size_t>(w * NU + u);
                return face.test(b) && !taken.test(b);
            };
            // Faces lie half an edge out from the sample. Side faces get SEAM more to overlap; top
            // and bottom do not.
            const float plane = base[d.axis] + static_cast<float>(slice) * v +
                                static_cast<float>(d.sign) * (d.axis == 1 ? hv : hv + SEAM);
            for (int w0 = 0; w0 < NW; ++w0)
                for (int u0 = 0; u0 < NU; ++u0) {
                    if (!open(u0, w0)) continue;
                    int u1 = u0;
                    while (u1 + 1 < NU && open(u1 + 1, w0)) ++u1;
                    int w1 = w0;
                    for (;;) {
                        if (w1 + 1 >= NW) break;
                        bool full = true;
                        // The rectangle grows by a row only if that row is open across the full
                        // run. An open area of 3 by 2 becomes one quad, not six.
                        for (int u = u0; u <= u1 && full; ++u) full = open(u, w1 + 1);
                        if (!full) break;
                        ++w1;
                    }
                    // Marks the rectangle as used so no later start cell covers it again.
                    for (int w = w0; w <= w1; ++w)
                        for (int u = u0; u <= u1; ++u) taken.set(static_cast<size_t>(w * NU + u));
                    const float ulo = base[d.u] + static_cast<float>(u0) * v - hv - SEAM;
                    const float uhi = base[d.u] + static_cast<float>(u1) * v + hv + SEAM;
                    const float wlo = base[d.w] + static_cast<float>(w0) * v - hv - SEAM;
                    const float whi = base[d.w] + static_cast<float>(w1) * v + hv + SEAM;
                    float q[4][3];
                    const float us[4] = {ulo, uhi, uhi, ulo}, ws[4] = {wlo, wlo, whi, whi};
                    for (int n = 0; n < 4; ++n) {
                        q[n][d.axis] = plane;
                        q[n][d.u] = us[n];
                        q[n][d.w] = ws[n];
                    }
                    for (int n : {0, 1, 2, 0, 2, 3}) pushVertex(out, q[n], d.bright);
                }
        }
    }
}

void buildCloudLayer(const CloudLayerInput& in, CloudLayerCache& cache) {
    // Pass 0 builds archetype 2; any other pass builds the featured one.
    const int k = in.pass == 0 ? 2 : in.featuredArchetype;
    cache.vertices.clear();
    // An empty layer is a finished result here, so dirty is cleared as well.
    if (k < 0 || k > 3 || (k == 2 && in.rain > 0.35f) || (k == 3 && !in.stormy)) {
        cache.dirty = false;
        return;
    }
    const CloudArchetype& A = CLOUD_ARCHETYPES[k];
    const float p = cloudSpawnChance(k, in.cover);
    const float c = A.cellSize;
    const int n = static_cast<int>(600.0f / c);
    // Taking off the scroll turns the player's position into a cell of the drifting grid.
    const int cx = static_cast<int>(std::floor((in.playerPos.x - in.scrollX) / c));
    const int cz = static_cast<int>(std::floor((in.playerPos.z - in.scrollZ) / c));
    std::vector<float> density;
    for (int i = -n - 1; i <= n + 1; ++i) {
        for (int j = -n - 1; j <= n + 1; ++j) {
            // Checked before each cell, so the last cloud may run past the soft limit.
            // cloudLayerDrawn tests the hard one.
            if (cache.vertices.size() > CLOUD_LAYER_SOFT_FLOATS) goto done;
            CloudShape s;
            if (!placeCloud(k, cx + j, cz + i, p, in.scrollX, in.scrollZ, s)) continue;
            const float dx = s.centre.x - in.playerPos.x, dz = s.centre.z - in.playerPos.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            // Adding the largest radius keeps clouds whose centre is beyond 600 but whose edge may
            // reach inside.
            if (d > std::max({s.rx, s.ry, s.rz}) + 600.0f) continue;
            s.v = cloudVoxelEdge(A.voxelSize, d);
            const glm::ivec3 g = cloudGridCells(s.rx, s.ry, s.rz, s.v);
            s.nx = g.x;
            s.ny = g.y;
            s.nz = g.z;
            density = cloudDensities(s);
            meshCloud(s, density, cache.vertices);
        }
    }
done:
    cache.grey = A.grey * (in.stormy ? 0.72f : 1.0f);
    cache.blueBoost = in.snowy ? 0.07f : 0.02f;
    cache.alpha = A.alpha * (in.stormy ? 0.92f : 0.85f);
    cache.anchorX = in.scrollX;
    cache.anchorZ = in.scrollZ;
    cache.builtCover = in.cover;
    cache.builtArchetype = in.featuredArchetype;
    cache.dirty = false;
}

// Dry weather gives 0.3 and full rain 0.85; fog adds 0.35, and the sum is capped at 1.
float cloudCover(float rain, float fogDensity) {
    float cover = 0.3f + 0.55f * rain;
    if (fogDensity > 0.0002f) cover += 0.35f;
    return std::min(cover, 1.0f);
}

bool cloudStormy(int targetType, float rain) { return targetType == 3 || rain > 0.7f; }

// Small drifts are tolerated to avoid remeshing every frame; a change of featured archetype is
// not.
bool cloudLayerStale(const CloudLayerCache& c, float scrollX, float scrollZ, float cover, int featuredArchetype) {
    return std::fabs(scrollX - c.anchorX) > 48.0f || std::fabs(scrollZ - c.anchorZ) > 48.0f ||
           std::fabs(c.builtCover - cover) > 0.05f || c.builtArchetype != featuredArchetype;
}

// Repeats the rain and storm tests because the weather may have changed since the build. A mesh
// too big for the buffer is left out whole.
bool cloudLayerDrawn(const CloudLayerCache& c, int archetype, float rain, bool stormy) {
    if (c.vertices.empty() || archetype < 0 || archetype > 3) return false;
    if (archetype == 2 && rain > 0.35f) return false;
    if (archetype == 3 && !stormy) return false;
    return c.vertices.size() <= CLOUD_BUFFER_FLOATS;
}
