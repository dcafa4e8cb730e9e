// The two exhibit blocks: the Exhibit Diorama's ghost recorder, which keeps
// the local player's walk and replays it in a loop, and the Display Case,
// which shows one chest slot of a guild's chest.
#include <cstdlib>

#include "circuitry/circuitry.h"
#include "world/world.h"

namespace {
constexpr size_t GHOST_FRAMES = 600;  // ten seconds at 60 rendered frames a second
constexpr float GHOST_STEP = 1.0f / 60.0f;
constexpr int EXHIBIT_REACH = 14;  // Manhattan distance from the chest
}  // namespace

void Circuitry::placeExhibit(glm::ivec3 pos, BlockType type) {
    if (type == B_EXHIBIT_DIORAMA) {
        recordAt(ghostReplays, pos);
    } else if (type == B_DISPLAY_CASE) {
        recordAt(displayCases, pos);
    }
}

void Circuitry::removeExhibit(glm::ivec3 pos) {
    displayCases.erase(pos);
    ghostReplays.erase(pos);
}

std::string Circuitry::startGhostRecord(glm::ivec3 pos) {
    GhostReplay& g = recordAt(ghostReplays, pos);
    g.frames.clear();
    g.frameIndex = 0;
    g.recording = true;
    g.playing = false;
    return "";
}

void Circuitry::stopGhostRecord(glm::ivec3 pos) {
    auto it = ghostReplays.find(pos);
    if (it == ghostReplays.end()) return;
    GhostReplay& g = it->second;
    g.recording = false;
    if (g.frames.empty()) return;
    g.playing = true;
    g.frameIndex = 0;
    g.stepTimer = 0.0f;
}

void Circuitry::stepGhostReplays(float dt, glm::vec3 eye, float yawRadians) {
    for (auto& [pos, g] : ghostReplays) {
        if (!g.playing || g.frames.empty()) continue;
        const float t = g.stepTimer + dt;
        if (t < GHOST_STEP) {
            g.stepTimer = t;
            continue;
        }
        // One step a rendered frame at most: below 60 frames a second the
        // ghost walks slower than it was recorded.
        g.stepTimer = t - GHOST_STEP;
        g.frameIndex = (g.frameIndex + 1) % static_cast<int32_t>(g.frames.size());
    }
    for (auto& [pos, g] : ghostReplays) {
        if (!g.recording) continue;
        if (g.frames.size() >= GHOST_FRAMES) {
            g.recording = false;
            g.playing = true;
            g.frameIndex = 0;
            g.stepTimer = 0.0f;
            continue;
        }
        g.frames.push_back(GhostFrame{eye.x, eye.y, eye.z, yawRadians, 0.0f});
    }
}

DisplayCaseData* Circuitry::getDisplayCase(glm::ivec3 pos) {
    auto it = displayCases.find(pos);
    return it == displayCases.end() ? nullptr : &it->second;
}

void Circuitry::guildAutoFillExhibits(glm::ivec3 chestPos, World* w) {
    if (!w) return;
    // The lookup takes the chest lock (and makes an empty chest where none
    // is); the slots are copied on the main thread, which alone changes them.
    const ChestContents slots = w->getChest(chestPos);
    size_t cursor = 0;
    for (auto& [pos, d] : displayCases) {
        const glm::ivec3 off = pos - chestPos;
        if (std::abs(off.x) + std::abs(off.y) + std::abs(off.z) > EXHIBIT_REACH) continue;
        if (cursor >= slots.size()) break;
        size_t k = cursor;
        while (k < slots.size() &&
               !((slots[k].block != B_AIR && slots[k].count > 0) || slots[k].item != IT_NONE))
            ++k;
        if (k == slots.size()) break;
        d.block = static_cast<uint16_t>(slots[k].block);
        d.item = static_cast<uint8_t>(slots[k].item);
        d.count = slots[k].count;
        cursor = k + 1;
    }
}
