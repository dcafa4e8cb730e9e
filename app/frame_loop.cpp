/*
 * Drives the game one frame at a time: the head reads the clock, records the timing and polls
 * input, the update steps run in table order, and one of three views is drawn before the buffers
 * swap. One FrameContext passes through the steps and the drawing and carries the times. Its clock
 * reading becomes the next frame's previous time.
 */
#include "app/frame_loop.h"

#include "app/circuitry_views/install_circuitry_views.h"
#include "app/frame_clock.h"
#include "app/frame_step_table.h"
#include "world/world.h"


// A step sees what the rows above it did in the same frame, so moving a row can change behaviour.
// A row too many fails to compile, but one too few leaves a null fn that the loop would call;
// change the bound here and in the header together with the rows.
const NamedStep FRAME_UPDATE_ORDER[28] = {
    {"abilityTimers", stepAbilityTimers},
    {"joystickAndMap", stepJoystickAndMap},
    {"player", stepPlayer},
    {"riding", stepRiding},
    {"cartsAndBlobs", stepCartsAndBlobs},
    {"portalsAndNetwork", stepPortalsAndNetwork},
    {"death", stepDeath},
    {"worldAdvance", stepWorldAdvance},
    {"playerConditions", stepPlayerConditions},
    {"explorationAndTerritory", stepExplorationAndTerritory},
    {"projectiles", stepProjectiles},
    {"stations", stepStations},
    {"tourismAndModFrames", stepTourismAndModFrames},
    {"questProgress", stepQuestProgress},
    {"upkeepAndSync", stepUpkeepAndSync},
    {"spawnQueues", stepSpawnQueues},
    {"hordeAndEvents", stepHordeAndEvents},
    {"npcs", stepNpcs},
    {"naviAndCoin", stepNaviAndCoin},
    {"narratorPulse", stepNarratorPulse},
    {"weatherAndSeason", stepWeatherAndSeason},
    {"repliesAndClocks", stepRepliesAndClocks},
    {"timedChanges", stepTimedChanges},
    {"guildEconomy", stepGuildEconomy},
    {"worldBosses", stepWorldBosses},
    {"guildVillages", stepGuildVillages},
    {"guildWars", stepGuildWars},
    {"marketToAutosave", stepMarketToAutosave},
};

const NamedStep NORMAL_VIEW_ORDER[8] = {
    {"sceneStart", renderSceneStart},
    {"sceneLights", renderSceneLights},
    {"worldPass", renderWorldPass},
    {"creaturesPass", renderCreaturesPass},
    {"screensPass", renderScreensPass},
    {"scenePresent", renderScenePresent},
    {"hudStrip", renderHudStrip},
    {"hudPass", renderHudPass},
};

void renderNormalView(FrameContext& f) {
    for (const NamedStep& s : NORMAL_VIEW_ORDER) s.fn(f);
}

FrameContext runFrameUpdate(double previous, std::vector<std::string>* trace) {
    FrameContext f;
    f.now = g_framePlatform.now();
    f.rawStep = rawFrameStep(f.now, previous);
    // Recorded before the snapshot tick, so a snapshot includes this frame. A stall of 0.5 s is
    // kept as 500 ms although rawStep stops at 0.1.
    recordFrameTime(wallFrameTime(f.now, previous));
    tickPerfSnapshot(f.rawStep, g_world);
    g_framePlatform.pollEvents();
    // Comes after polling, so slow motion set by an input callback already scales this frame.
    f.dt = applySlowMotion(f.rawStep);

    for (const NamedStep& s : FRAME_UPDATE_ORDER) {
        if (trace) trace->push_back(s.name);
        s.fn(f);
    }
    return f;
}

void runFrame(double& previous, std::vector<std::string>* trace) {
    FrameContext f = runFrameUpdate(previous, trace);

    g_framePlatform.framebufferSize(f.width, f.height);
    renderFrameStart(f);
    glm::vec3 dronePos;
    // The drone takes precedence. renderPlacedCameraView both tries to draw and reports whether it
    // did, so the normal view runs only when the other two decline.
    if (g_frameSteps.droneViewer(dronePos)) {
        if (trace) trace->push_back("droneView");
        renderDroneView(f);
    } else if (renderPlacedCameraView(f)) {
        if (trace) trace->push_back("placedCameraView");
    } else {
        if (trace) trace->push_back("normalView");
        renderNormalView(f);
    }
    g_framePlatform.swapBuffers();
    // The head's reading, not a fresh one, so time spent updating and drawing counts towards the
    // next step.
    previous = f.now;
}

void runFrameLoop(double previous) {
    while (!g_framePlatform.shouldClose()) runFrame(previous);
}

void resetFrameStepTimers() {
    resetPlayerStepTimers();
    resetWorldStepTimers();
    resetSocietyStepTimers();
    resetLateStepTimers();
}
