/*
 * Turns the camera, the blocks around it and the weather into what the sound manager needs. Each
 * frame the step samples the world, hands over the lasting state (surface, water, lava, rain),
 * then compares with the values remembered from the previous frame to fire one-time sounds. Those
 * values are file statics, and resetSoundInputs clears them together.
 */
#include <cmath>

#include "app/environment/society_step.h"
#include "app/frame_steps.h"
#include "core/block_cell.h"
#include "core/game_globals.h"
#include "environment/sound/sound_manager.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "world/world.h"

namespace {
size_t s_lastBoltCount = 0;
bool s_groundPrev = false, s_wasInWater = false, s_wasInLava = false;

bool letsRainThrough(BlockType b) {
    return b == B_AIR || b == B_WATER || b == B_SWAMP_WATER || b == B_LAVA;
}
}  // namespace

int surfaceFamilyOf(BlockType b) {
    switch (b) {
        case B_STONE: case B_TUNDRA_ROCK: case B_COBBLESTONE: case B_MOSSY_COBBLESTONE: case B_STONE_BRICKS:
        case B_MOUNTAIN_ROCK: case B_MOSSY_COBBLE_UNIQUE: case B_MARBLE_SLAB: case B_ALABASTER_SLAB: return 1;
        case B_OAK_PLANKS: case B_LADDER: case B_RAIL: case B_POWERED_RAIL: case B_WOOD_TOP: return 2;
        case B_SAND: case B_RED_SAND: case B_SANDSTONE: case B_TROPICAL_SAND: return 3;
        case B_WATER: case B_SWAMP_WATER: return 4;
        case B_LAVA: return 5;
        case B_SNOW: case B_TUNDRA_GRASS: case B_MOUNTAIN_SNOW: case B_ICE: case B_ICE_SHARD: case B_ICE_SHEET_ICE:
            return 6;
        case B_DIRT: case B_GRAVEL: return 7;
        default: return 0;
    }
}

bool roofAbove(World& world, glm::vec3 eye) {
    const int x = blockCell(eye.x), z = blockCell(eye.z);
    // The scan starts above the eye's own cell: an eye at y 64.6 checks 65 to 255. An eye at 255
    // or higher checks nothing and counts as open sky.
    for (int y = static_cast<int>(eye.y) + 1; y <= 255; ++y)
        if (!letsRainThrough(world.getBlock(x, y, z))) return true;
    return false;
}

void soundInputsStep(float dt) {
    if (!g_camera) return;
    const Camera& cam = *g_camera;
    SoundManager& sm = *SoundManager::get();
    const WeatherSystem& ws = *WeatherSystem::get();
    World* world = g_world;
    const glm::vec3 eye = cam.eye();

    // A local copy, so a roof silences the rain for the sound only and the weather system's own
    // value stays.
    float rain = ws.rain;
    if (world && roofAbove(*world, eye)) rain = 0.0f;
    int surface = 0;
    bool nearLava = false;
    if (world) {
        const int x = blockCell(eye.x), z = blockCell(eye.z);
        // With eye.y minus bodyHeight at 64.0, this samples 63.95, the cell underfoot, while the
        // lava probe samples 64.1, the cell the feet are in.
        surface = surfaceFamilyOf(world->getBlock(x, blockCell(eye.y - cam.bodyHeight - 0.05f), z));
        nearLava = world->getBlock(x, blockCell(eye.y - cam.bodyHeight + 0.1f), z) == B_LAVA;
    }
    sm.stepSurface = surface;
    sm.inWater = cam.inWater;
    sm.inLava = nearLava;

    if (sm.initialised)
        sm.update(dt, cam.isMoving, cam.isMoving && cam.flySpeed > 15.0f, cam.onGround, cam.verticalVelocity, rain,
                  false, !ws.tornados.empty());

    // Thunder travels at 340 blocks a second from each new strike.
    if (ws.bolts.size() > s_lastBoltCount) {
        glm::vec3 from = eye;
        frameViewpoint(from);
        for (size_t i = s_lastBoltCount; i < ws.bolts.size(); ++i) {
            // Height is ignored: a strike 300 blocks off in x and 400 in z queues thunder for a
            // distance of 500.
            const float dx = ws.bolts[i].strikePos.x - from.x, dz = ws.bolts[i].strikePos.z - from.z;
            sm.queueThunder(std::sqrt(dx * dx + dz * dz));
        }
    }
    // Stored when the count falls too, so a strike after old bolts have gone is again a rise.
    s_lastBoltCount = ws.bolts.size();

    // A jump leaves the ground fast; walking off an edge does not.
    if (s_groundPrev && !cam.onGround && cam.verticalVelocity > 5.0f) sm.playJumpCue();
    s_groundPrev = cam.onGround;
    if (cam.inWater && !s_wasInWater) sm.playWaterSplash();
    s_wasInWater = cam.inWater;
    if (nearLava && !s_wasInLava) sm.playLavaCue();
    s_wasInLava = nearLava;
    sm.setWashInWater(cam.inWater);
}

void resetSoundInputs() {
    s_lastBoltCount = 0;
    s_groundPrev = s_wasInWater = s_wasInLava = false;
}
