// Frame steps 23-28: timed block changes and dungeons, the guild economy,
// world bosses, guild villages and wars, and the last rules of the frame with
// the autosave.
#include <cmath>

#include "app/autosave.h"
#include "app/creatures/creature_steps.h"
#include "environment/crops/crop_growth.h"
#include "app/dungeons/dungeon_step.h"
#include "app/environment/weather_step.h"
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "app/guild_villages/guild_villages_wiring.h"
#include "app/state_steps/state_steps.h"
#include "app/zones/market_mentors.h"
#include "core/clock_scale.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "world/save_all.h"
#include "body/camera.h"
#include "net/network.h"
#include "world/easter_eggs.h"
#include "world/world.h"

namespace {
float s_expansionTimer = 0.0f;  // counts down; the first check comes in the first frame
GameTimer s_villageCheckAccum(60.0f);
GameTimer s_builderAssignAccum(30.0f);
float s_eggScanAccum = 0.0f;
float s_cropTickAccum = 0.0f;
float s_dayTimeSyncTimer = 0.0f;

// End-to-end runs speed the crop clock with DM_CROP_CLOCK_SCALE (a factor
// from 1 to 1000; anything else leaves it at 1), read at the first tick.
float cropClockScale() {
    static const float scale = clockScaleFromEnv("DM_CROP_CLOCK_SCALE");
    return scale;
}

// And the timed block changes (lava cooling to obsidian, fire burning out,
// the other temporary blocks) with DM_TIMED_CHANGE_CLOCK_SCALE, alike.
float timedChangeClockScale() {
    static const float scale = clockScaleFromEnv("DM_TIMED_CHANGE_CLOCK_SCALE");
    return scale;
}
// And the guild-village check with DM_VILLAGE_CLOCK_SCALE, alike.
float villageClockScale() {
    static const float scale = clockScaleFromEnv("DM_VILLAGE_CLOCK_SCALE");
    return scale;
}
}  // namespace

void resetLateStepTimers() {
    s_expansionTimer = 0.0f;
    s_villageCheckAccum = GameTimer(60.0f);
    s_builderAssignAccum = GameTimer(30.0f);
    s_eggScanAccum = 0.0f;
    s_cropTickAccum = 0.0f;
    s_dayTimeSyncTimer = 0.0f;
    g_autosaveClock = 0.0f;
}

void stepTimedChanges(FrameContext& f) {
    if (g_world) {
        g_world->tickWorldModifiers(f.dt * timedChangeClockScale());
        g_world->tickFallingBlocks(f.dt);
    }
    dungeonsStep(f.dt);
}

void stepGuildEconomy(FrameContext& f) {
    guildEconomyStep(f.dt);
    if (!g_npcs || !g_world) return;
    s_expansionTimer -= f.dt;
    if (s_expansionTimer <= 0.0f) {
        s_expansionTimer = 30.0f;
        guildExpansionStep();
    }
}

void stepWorldBosses(FrameContext& f) { worldBossesStep(f.dt); }

void stepGuildVillages(FrameContext& f) {
    if (!g_npcs) return;
    if (g_world && s_villageCheckAccum.tick(f.dt * villageClockScale())) guildVillagesStep();
    if (s_builderAssignAccum.tick(f.dt)) assignBuildersStep();
    // A village being founded is levelled and paved a few columns a frame.
    if (g_world) villageWorkStep(f.dt);
}

void stepGuildWars(FrameContext& f) { g_frameSteps.guildWars(f.dt); }

void stepMarketToAutosave(FrameContext& f) {
    marketMentorsZonesStep(f.dt);

    // Easter-egg scan of the 7 x 7 chunks around the camera; without a world
    // or camera the accumulator keeps counting.
    s_eggScanAccum += f.dt;
    if (s_eggScanAccum >= 8.0f && g_world && g_camera) {
        s_eggScanAccum = 0.0f;
        const int cx = static_cast<int>(std::floor(g_camera->position.x / 16.0f));
        const int cz = static_cast<int>(std::floor(g_camera->position.z / 16.0f));
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j) EasterEggManager::get().scanChunk({cx + i, cz + j}, *g_world);
    }

    if (g_camera) g_guardPlayerPos = g_camera->position;  // where guards and rivals see the player
    g_frameSteps.guardAndCooldowns(f.dt);

    s_cropTickAccum += f.dt * cropClockScale();
    if (s_cropTickAccum >= 30.0f) {
        s_cropTickAccum -= 30.0f;  // the remainder carries over
        g_frameSteps.cropGrowth();
    }

    achievementsAndFlashesStep(f.dt);

    const std::string noPath;
    const std::string& savePath = g_savePath ? *g_savePath : noPath;
    saveStep(f.dt, f.now, savePath, saveRunningGame);

    s_dayTimeSyncTimer += f.dt;
    if (s_dayTimeSyncTimer >= 1.0f && Network::get().isHosting()) {
        s_dayTimeSyncTimer = 0.0f;
        sendDayTimeToOthers();
    }
}
