/*
 * Decides which point lights a frame shows. Block lights come from a scan kept in LampScan and
 * repeated only now and then; buildPointLights copies that scan and appends creature lanterns and
 * the lights the player carries. Positions and colours travel as parallel lists, equal in length
 * and capped at MAX_POINT_LIGHTS.
 */
#include "app/scene_lights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


// Rescans on the first call, after 2 seconds, or once the eye is more than 16 blocks from the last
// scan on one axis: from x = 100, 116 still waits and 117 rescans. Returns whether it rescanned.
bool updateLampScan(LampScan& scan, const glm::vec3& eye, float dt, const CollectLights& collect) {
    scan.accum += dt;
    const glm::ivec3 at(static_cast<int>(eye.x), static_cast<int>(eye.y), static_cast<int>(eye.z));
    const bool near = std::abs(at.x - scan.lastScanPos.x) <= 16 && std::abs(at.y - scan.lastScanPos.y) <= 16 &&
                      std::abs(at.z - scan.lastScanPos.z) <= 16;
    if (scan.scanned && near && scan.accum < 2.0f) return false;
    scan.scanned = true;
    scan.accum = 0.0f;
    scan.lastScanPos = at;
    scan.positions.clear();
    scan.colors.clear();
    // Lit copper lamps are block lights of the chunks already; the collector
    // returns them with the torches, nearest first, so far lamps cannot crowd
    // out the lights around the player.
    if (!collect) return true;
    std::vector<glm::vec3> p, c;
    collect(eye, p, c);
    // Cutting both lists to the shorter length keeps each position paired with its colour.
    const size_t n = std::min({p.size(), c.size(), static_cast<size_t>(MAX_POINT_LIGHTS)});
    scan.positions.assign(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n));
    scan.colors.assign(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(n));
    return true;
}

// Returns false and leaves color unset for a block that gives no light, so callers must test the
// result first.
bool heldLightColor(BlockType block, glm::vec3& color) {
    switch (block) {
        case B_TORCH:
        case B_COPPER_TORCH:
        case B_TORCH_UNIQUE: color = {1.0f, 0.82f, 0.35f}; return true;
        case B_CAMPFIRE: color = {1.0f, 0.5f, 0.1f}; return true;
        case B_LAMP: color = {1.0f, 0.9f, 0.7f}; return true;
        case B_AMETHYST_CLUSTER: color = {0.55f, 0.1f, 0.8f}; return true;
        case B_STRONTIUM_ALUMINATE: color = {0.85f, 1.0f, 0.75f}; return true;
        default: return false;
    }
}

glm::vec3 weaponGlowColor(float t) {
    // Pulses between 0.2 and 1.0, so the blue part runs from 0.16 to 0.8.
    const float w = 0.6f + 0.4f * std::sin(2.5f * t);
    return {0.35f * w, 0.1f * w, 0.8f * w};
}

float radiantFlicker(float t) { return 0.85f + 0.08f * std::sin(7.3f * t) + 0.07f * std::cos(4.1f * t); }

// At level 1 and flicker 1, b is 0.65 and the colour about (0.65, 0.57, 0.29); at level 3, b is
// 1.15, so red and green are capped at 1 and blue is about 0.86.
glm::vec3 radiantColor(int level, float flicker) {
    const float L = static_cast<float>(level);
    const float b = (0.25f * L + 0.4f) * flicker;
    return {std::min(b, 1.0f), std::min((0.06f * L + 0.82f) * b, 1.0f), std::min((0.15f * L + 0.3f) * b, 1.0f)};
}

// The order of adding is the priority: once the list is full, later lights are dropped, the
// player's own first of all.
void buildPointLights(const LampScan& scan, const std::vector<Lantern>& lanterns, const CarriedLight& carried,
                      const glm::vec3& eye, PointLightList& out) {
    out.positions = scan.positions;
    out.colors = scan.colors;
    auto add = [&](const glm::vec3& p, const glm::vec3& c) {
        if (out.positions.size() >= MAX_POINT_LIGHTS) return;
        out.positions.push_back(p);
        out.colors.push_back(c);
    };
    for (const Lantern& l : lanterns) add(l.position, l.color);
    glm::vec3 c;
    if (carried.hasHotbar && heldLightColor(carried.heldBlock, c)) add(eye, c);
    if (carried.hasEquipment && carried.weaponUpgrade >= 1) add(eye, weaponGlowColor(carried.gameTime));
    if (carried.hasEquipment && carried.radiantLevel >= 1)
        add(eye, radiantColor(carried.radiantLevel, radiantFlicker(carried.gameTime)));
}

void collectLanterns(const std::vector<LanternBearer>& creatures, std::vector<Lantern>& out) {
    out.clear();
    for (const LanternBearer& b : creatures) {
        if (out.size() >= MAX_LANTERNS) break;
        // Dead or unlit bearers are skipped without using up a place under MAX_LANTERNS.
        if (!b.alive || !b.lanternLit) continue;
        out.push_back({b.position + glm::vec3(0.0f, 0.9f, 0.0f), 8.0f, {0.95f, 0.7f, 0.25f}});
    }
}
