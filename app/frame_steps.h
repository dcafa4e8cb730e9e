#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/frame_state.h"

// The update steps, in the order the frame runs them (app/steps_*.cpp).
void stepAbilityTimers(FrameContext& f);        // 1
void stepJoystickAndMap(FrameContext& f);       // 2
void stepPlayer(FrameContext& f);               // 3
void stepRiding(FrameContext& f);               // 4
void stepCartsAndBlobs(FrameContext& f);        // 5
void stepPortalsAndNetwork(FrameContext& f);    // 6
void stepDeath(FrameContext& f);                // 7
void stepWorldAdvance(FrameContext& f);         // 8
void stepPlayerConditions(FrameContext& f);     // 9
void stepExplorationAndTerritory(FrameContext& f);  // 10
void stepProjectiles(FrameContext& f);          // 11
void stepStations(FrameContext& f);             // 12
void stepTourismAndModFrames(FrameContext& f);  // 13
void stepQuestProgress(FrameContext& f);        // 14
void stepUpkeepAndSync(FrameContext& f);        // 15
void stepSpawnQueues(FrameContext& f);          // 16
void stepHordeAndEvents(FrameContext& f);       // 17
void stepNpcs(FrameContext& f);                 // 18
void stepNaviAndCoin(FrameContext& f);          // 19
void stepNarratorPulse(FrameContext& f);        // 20
void stepWeatherAndSeason(FrameContext& f);     // 21
void stepRepliesAndClocks(FrameContext& f);     // 22
void stepTimedChanges(FrameContext& f);         // 23
void stepGuildEconomy(FrameContext& f);         // 24
void stepWorldBosses(FrameContext& f);          // 25
void stepGuildVillages(FrameContext& f);        // 26
void stepGuildWars(FrameContext& f);            // 27
void stepMarketToAutosave(FrameContext& f);     // 28

// The frame's viewpoint: the camera drone while it flies, else the player's
// eye; false with neither. The world streams and the weather follows around it.
bool frameViewpoint(glm::vec3& out);

// The render steps (app/render_frame.cpp); GL lives here.
void renderFrameStart(FrameContext& f);   // framebuffer size, matrices, eye
void renderDroneView(FrameContext& f);
bool renderPlacedCameraView(FrameContext& f);
// The normal view's steps, in the order app/frame_loop.cpp runs them.
void renderSceneStart(FrameContext& f);    // the scene's target (scaled or the window), cleared
void renderSceneLights(FrameContext& f);
void renderWorldPass(FrameContext& f);
void renderCreaturesPass(FrameContext& f);
void renderScreensPass(FrameContext& f);
void renderScenePresent(FrameContext& f);  // a scaled scene onto the window
void renderHudStrip(FrameContext& f);
void renderHudPass(FrameContext& f);
// The normal view: its steps in order (app/frame_loop.cpp).
void renderNormalView(FrameContext& f);
// Deletes the normal view's off-screen scene target (drawn into below the
// full render scale); the next scaled frame makes it again.
void releaseNormalViewTarget();

// Puts every step timer back to its process-start value.
void resetFrameStepTimers();
void resetPlayerStepTimers();
void resetWorldStepTimers();
void resetSocietyStepTimers();
void resetLateStepTimers();
