/*
 * Builds the list of point lights from three sources in order of priority: lit lamps, block lights
 * near the eye, and the lights of the current frame. The lamp scan keeps the first two between
 * scans, and compose adds the third to a copy, so transient lights never enter the kept list. Each
 * stage stops at MAX_POINT_LIGHTS, so whatever comes later is dropped first.
 */
#include "render/point_lights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/world.h"

void World::collectLightBlocks(const glm::vec3& camPos, std::vector<glm::vec3>& positions,
                               std::vector<glm::vec3>& colors) {
    struct LightEntry {
        float d2;
        glm::vec3 pos, col;
    };
    std::vector<LightEntry> found;
    found.reserve(256);
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (const auto& kv : chunks) {
            // The middle of the 16-block chunk column; height plays no part in this coarse test.
            const float dx = static_cast<float>(kv.first.x) * 16.0f + 8.0f - camPos.x;
            const float dz = static_cast<float>(kv.first.z) * 16.0f + 8.0f - camPos.z;
            if (dx * dx + dz * dz > LIGHT_CHUNK_REACH_SQ) continue;
            Chunk* c = kv.second;
            // The mesh mutex is taken while the chunk mutex is held. Code that needs both must
            // lock in this order, or the two can deadlock.
            std::lock_guard<std::mutex> ml(c->meshMutex);
            for (const ChunkLight& l : c->lights) {
                const glm::vec3 p(l.x, l.y, l.z);
                const glm::vec3 d = p - camPos;
                const float d2 = glm::dot(d, d);
                if (d2 <= LIGHT_REACH * LIGHT_REACH) found.push_back({d2, p, glm::vec3(l.r, l.g, l.b)});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const LightEntry& a, const LightEntry& b) { return a.d2 < b.d2; });
    positions.clear();
    colors.clear();
    // The list is sorted by distance, so the cut drops the farthest: of 100 lights found, the
    // nearest 64 stay.
    const size_t n = std::min(found.size(), static_cast<size_t>(MAX_POINT_LIGHTS));
    positions.reserve(n);
    colors.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        positions.push_back(found[i].pos);
        colors.push_back(found[i].col);
    }
}

namespace {
glm::ivec3 blockOf(const glm::vec3& p) {
    // Floor, not a plain cast, which would round towards zero: -0.5 belongs to block -1, not to
    // block 0.
    return glm::ivec3(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                      static_cast<int>(std::floor(p.z)));
}
}  // namespace

bool LampScan::due(double now, const glm::vec3& eye) const {
    if (!scanned_) return true;
    if (now - lastScan_ >= LAMP_SCAN_PERIOD) return true;
    const glm::ivec3 d = blockOf(eye) - lastPos_;
    // Measured from the block of the last scan: 16 blocks along one axis is not yet due, 17 is.
    return std::abs(d.x) > LAMP_SCAN_MOVE || std::abs(d.y) > LAMP_SCAN_MOVE || std::abs(d.z) > LAMP_SCAN_MOVE;
}

bool LampScan::update(World& w, double now, const glm::vec3& eye, const std::vector<glm::ivec3>& litLamps) {
    if (!due(now, eye)) return false;
    scanned_ = true;
    lastScan_ = now;
    lastPos_ = blockOf(eye);
    pos_.clear();
    col_.clear();
    for (const glm::ivec3& l : litLamps) {
        // Lamps are taken in the order given, without a distance test. With 64 of them lit, no
        // block light gets a place.
        if (pos_.size() >= static_cast<size_t>(MAX_POINT_LIGHTS)) break;
        pos_.push_back(glm::vec3(l));
        col_.push_back(LAMP_COLOR);
    }
    std::vector<glm::vec3> bp, bc;
    w.collectLightBlocks(eye, bp, bc);
    for (size_t i = 0; i < bp.size() && pos_.size() < static_cast<size_t>(MAX_POINT_LIGHTS); ++i) {
        pos_.push_back(bp[i]);
        col_.push_back(bc[i]);
    }
    return true;
}

void LampScan::compose(const std::vector<glm::vec3>& transientPos, const std::vector<glm::vec3>& transientCol,
                       std::vector<glm::vec3>& outPos, std::vector<glm::vec3>& outCol) const {
    outPos = pos_;
    outCol = col_;
    // Unequal lists are cut to the shorter, so each position keeps its colour. With 60 lights
    // kept, only the first four transient ones fit.
    const size_t n = std::min(transientPos.size(), transientCol.size());
    for (size_t i = 0; i < n && outPos.size() < static_cast<size_t>(MAX_POINT_LIGHTS); ++i) {
        outPos.push_back(transientPos[i]);
        outCol.push_back(transientCol[i]);
    }
}
