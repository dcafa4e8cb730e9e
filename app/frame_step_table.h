#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "app/circuitry_views/install_circuitry_views.h"
#include "app/creatures/creature_steps.h"
#include "app/environment/weather_step.h"
#include "app/guild_villages/guild_villages_wiring.h"
#include "app/hud_pass.h"
#include "app/hud_strip.h"
#include "app/network_wiring.h"
#include "app/player_step.h"
#include "app/render_passes.h"
#include "app/state_steps/state_steps.h"
#include "app/survival_wiring.h"
#include "core/frame_state.h"
#include "environment/crops/crop_growth.h"
#include "npc/combat/ability_timers.h"
#include "story/narrator_pulse.h"
#include "ui/maps/map_wiring.h"

// The frame's steps and passes that tests replace: to watch the frame's
// order and timers, to switch off a step that needs the whole game, and to run
// the frame without a world or a GL context. Every member is the game's own
// step, and the frame calls it as it stands; a test puts every one back with
// `g_frameSteps = FrameStepTable{};`.
struct FrameStepTable {
    using Step = std::function<void(float dt)>;
    using Work = std::function<void()>;
    using View = std::function<void(FrameContext&)>;

    // Update order
    Step abilityTimers = stepAbilityClocks;          // ability timers, Chaos Surge strikes, chat ageing
    Work rebuildFullMap = rebuildFullMapPicture;     // full-map texture, when dirty or every 0.15 s while open
    Step playerStep = ::playerStep;                  // movement modifiers, movement, travel statistics
    Work sendOwnPosition = sendOwnPositionNow;       // every 0.05 s of wall time in multiplayer
    Work refreshMinimap = refreshMinimapPicture;     // every 0.3 s
    Work sendEquipment = ::sendEquipment;            // every 0.5 s of wall time in multiplayer
    Step spawnQueues = drainSpawnStep;               // the spawn-queue drain
    Work narratorWorldState = ::narratorWorldState;  // every 300 s
    Step weatherAndSeason = weatherAndSeasonStep;    // viewpoint, islands, climate, weather, calendar, danger region
    Work broadcastEnvironment = sendEnvironmentToOthers;  // host, every 1 s of wall time
    Step guildWars = guildWarsStep;                  // the guilds' wars
    Step guardAndCooldowns = cooldownsStep;          // pickpocket and strike cooldowns
    Work cropGrowth = growCropsNow;                  // every 30 s (the remainder carries over)

    // Render
    View frameMatrices = computeFrameMatrices;  // projection, view, eye and the block at the eye
    // True, with the drone's position, while the camera drone flies.
    std::function<bool(glm::vec3& position)> droneViewer = droneViewpoint;
    View droneView = renderDroneFlight;  // the drone's flight and its view
    std::function<bool(FrameContext&)> placedCameraView = placedCameraFrame;  // true when it rendered the frame
    View sceneLights = [](FrameContext& c) { updateSceneLights(c.dt); };  // lamp scan into the world's point lights
    View worldPass = drawWorldPassOfFrame;     // reflection, sky, world, weather, underwater overlay
    View creaturesPass = drawCreaturesOfFrame;  // creatures, effects, vehicles, the player's body
    View screensPass = drawScreensPass;        // in-world terminals, televisions, arcades
    View hudStrip = [](FrameContext& c) { drawHudStrip(c.width, c.height); };  // hotbar and bottom HUD
    // The 2D panel pass with the notices.
    View hudPass = [](FrameContext& c) { drawHudAndPanels(c.width, c.height, c.dt); };
};

extern FrameStepTable g_frameSteps;
