#include "app/shutdown.h"

#include <chrono>
#include <cstdio>

#include <GLFW/glfw3.h>
#include <enet/enet.h>

#include "app/circuitry_views/install_circuitry_views.h"
#include "app/game_objects.h"
#include "app/language_model_start.h"
#include "app/render_passes.h"
#include "circuitry/cinema_clips.h"
#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "core/pending_callbacks.h"
#include "world/save_all.h"
#include "environment/weather/weather_gl.h"
#include "kit/font_texture.h"
#include "kit/overlay.h"
#include "net/network.h"
#include "render/creatures/creature_renderer.h"
#include "render/fx/hud_overlay.h"
#include "render/navi/navi_renderer.h"
#include "render/world_renderer.h"
#include "ui/hud/player_hud.h"
#include "ui/items_gl.h"
#include "ui/frontend/menu.h"
#include "world/world.h"

ShutdownSteps g_shutdownSteps;

void releaseCircuitryGL() { Circuitry::get().releaseGL(); }

void releaseCreatureGL() {
    if (g_creatureRenderer) g_creatureRenderer->releaseGL();
}

bool saveGameAtExit() { return !g_savePath || saveRunningGame(); }

void releaseFrameGL() {
    releaseRenderGL();
    // The world labels' program, made on their first draw.
    releaseHudProgram();
    if (g_naviRenderer) g_naviRenderer->releaseGL();
    if (g_playerHud) g_playerHud->freeGL();
    cleanupItemsGL(g_itemScreensGL);
    if (g_menu) g_menu->cleanup();
    pm_cleanupGL();
    freeWeatherGL();
    if (g_worldRenderer && g_mainWorld) g_worldRenderer->cleanupGL(*g_mainWorld);
    // Last: every 2D renderer above drew with these.
    uiReleaseFontTextures();
}

void stopDetachedWork() {
    // The client first: a request waiting on the server ends now instead
    // of at its 30-s time-out.
    stopLanguageModel();
    // A drone still in the air: its frame writer ends once its queue is written.
    stopDroneRecording();
    // A clip still encoding would leave its half-written video behind:
    // the encode is ended and its temporary file removed, the frames kept.
    stopClipEncoders(std::chrono::seconds(10));
    closePendingCallbacks();
    waitForDetachedWorkers(std::chrono::milliseconds(1500));
}

void closeNetwork() { Network::get().close(); }

void deinitNetworkLibrary() { enet_deinitialize(); }

void terminateWindowSystem() {
    // The world outlives the context; from here on it must not touch GL.
    if (g_mainWorld) g_mainWorld->glHooks = WorldGLHooks{};
    glfwTerminate();
}

bool runShutdown(bool serverFilesLoaded, const std::string& savePath) {
    const ShutdownSteps& s = g_shutdownSteps;
    s.deleteMapTextures();
    s.unloadMods();
    s.releaseCircuitryGL();
    s.releaseCreatureGL();
    s.stopSound();
    // A process that never loaded the server files must not replace them
    // with its own empty tables.
    if (serverFilesLoaded) {
        s.writeReputation();
        s.saveBlockClaims();
    }
    s.putAwayCarried();
    const bool saved = savePath.empty() || s.saveGame();
    if (!saved) std::fprintf(stderr, "Saving at exit failed: could not write %s\n", savePath.c_str());
    s.releaseFrameGL();
    // Workers and peers go before the libraries they use.
    s.stopDetachedWork();
    s.closeNetwork();
    s.deinitNetworkLibrary();
    s.terminateWindowSystem();
    return saved;
}
