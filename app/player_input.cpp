/*
 * Starts a run's input and gives the body its opening state: startGameInput installs the callbacks
 * first, then beginPlayBody sets a survival player walking on the ground and leaves the camera of
 * the other modes untouched.
 */
#include "app/player_input.h"

#include <cmath>

#include "core/game_globals.h"
#include "body/camera.h"
#include "input/console/console_commands.h"
#include "input/install_input.h"
#include "input/mouse_dispatch.h"
#include "input/panel_state.h"
#include "input/riding/install_riding.h"
#include "world/world.h"

bool playStartsWalking() { return g_gameMode == "survival" && !g_naviMode; }

void beginPlayBody() {
    if (!g_camera || !playStartsWalking()) return;
    Camera& cam = *g_camera;
    cam.walking = true;
    if (!g_world) return;
    // The column under the player must exist before the body can stand on it.
    int cx, cz, lx, lz;
    // Floored before the cast, which would cut toward zero: x = -0.5 belongs to block -1, not 0.
    worldToChunk(static_cast<int>(std::floor(cam.position.x)), static_cast<int>(std::floor(cam.position.z)), cx, cz,
                 lx, lz);
    g_world->ensureChunkGenerated(cx, cz);
    cam.standOnGround(g_world);
}

void installPlayerInput() {
    installConsoleCommands();
}

void startGameInput() {
    installGameInput();
    installMouseButtons();
    beginPlayBody();
}
