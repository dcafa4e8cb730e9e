#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/lanterns.h"
#include "world/block_type.h"

// The point lights of a normal-view frame: the block lights near the eye
// (cached, rescanned on a move or every two seconds), then the creatures'
// lanterns, the light the player holds and the glow of the worn gear.

constexpr int MAX_POINT_LIGHTS = 64;

// The block-light cache of the lamp scan.
struct LampScan {
    std::vector<glm::vec3> positions, colors;
    glm::ivec3 lastScanPos{0};
    float accum = 0.0f;     // frame seconds since the last scan
    bool scanned = false;   // nothing is cached before the first scan
};
using CollectLights = std::function<void(const glm::vec3& eye, std::vector<glm::vec3>& positions,
                                         std::vector<glm::vec3>& colors)>;
// Adds dt and rescans when the eye (truncated to ints) has moved more than 16
// blocks on an axis since the last scan, when 2 s have passed, or when nothing
// was scanned yet. The scan keeps the collector's lights (nearest first) up
// to 64. True when it rescanned.
bool updateLampScan(LampScan& scan, const glm::vec3& eye, float dt, const CollectLights& collect);

// What the player carries that gives light this frame.
struct CarriedLight {
    bool hasHotbar = false;
    BlockType heldBlock = B_AIR;
    bool hasEquipment = false;
    int weaponUpgrade = 0;  // the WEAPON slot's upgrade level
    int radiantLevel = 0;   // highest Radiant enchantment over the worn slots
    float gameTime = 0.0f;
};

// Colour of the light a held block gives; false for blocks that give none.
bool heldLightColor(BlockType block, glm::vec3& color);
// The pulsing glow of an upgraded weapon at game time t.
glm::vec3 weaponGlowColor(float t);
// The flicker factor of Radiant gear at game time t (0.85 on average).
float radiantFlicker(float t);
// The colour of Radiant gear of level L with a given flicker factor.
glm::vec3 radiantColor(int level, float flicker);

struct PointLightList {
    std::vector<glm::vec3> positions, colors;
};
// The frame's list: the cached block lights, then each further light only
// while the list holds fewer than 64.
void buildPointLights(const LampScan& scan, const std::vector<Lantern>& lanterns, const CarriedLight& carried,
                      const glm::vec3& eye, PointLightList& out);

// Rebuilds the lantern list from the creatures in order, at most eight.
void collectLanterns(const std::vector<LanternBearer>& creatures, std::vector<Lantern>& out);
