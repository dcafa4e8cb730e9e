// Cameras, handycams and televisions as the running game reaches them: their
// placement and removal rules, their steps of the circuitry tick, the
// television text of terminals, the shell's two commands, the E key and the
// left press on a handycam and the aim of a camera just placed.
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "core/shell_hooks.h"
#include "npc/combat/combat_state.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"

void installCameraDevices() {
    CircuitryHooks& h = g_circuitryHooks;
    h.placeCameraDevice = [](glm::ivec3 pos, BlockType type) { Circuitry::get().placeCameraDevice(pos, type); };
    h.removeTelevision = [](glm::ivec3 pos) { Circuitry::get().removeTelevision(pos); };
    h.removeCameraDevice = [](glm::ivec3 pos) { Circuitry::get().removeCameraDevice(pos); };
    h.handycamCapture = [](float) { Circuitry::get().captureHandycamFrames(); };
    h.cameras = [](float) { Circuitry::get().clearCameraMotion(); };
    h.liveFeeds = [](float dt) {
        Circuitry& c = Circuitry::get();
        if (!c.televisions.empty()) c.tvUpdateLiveFeeds(dt);
    };
    // A handycam that cannot be set down goes to this machine's player's bag.
    h.thrownHandycam = [](float dt) { Circuitry::get().stepThrownHandycam(dt, g_playerInv); };
    // A handycam still in hand when the game ends is saved as one Handycam.
    g_shellHooks.putAwayCarried = [] { Circuitry::get().settleCarriedHandycam(g_playerInv); };
    h.tvBroadcast = [](glm::ivec3 computer, const std::string& text) { Circuitry::get().tvBroadcast(computer, text); };
    h.cmdCamera = [](ComputerData& computer, const std::vector<std::string>& words) {
        return Circuitry::get().cmdCamera(computer, words);
    };
    h.cmdHandycam = [](ComputerData& computer, const std::vector<std::string>& words) {
        return Circuitry::get().cmdHandycam(computer, words);
    };

    UseHooks& u = g_useHooks;
    u.handycamHeld = [] { return Circuitry::get().handycamCarried; };
    u.eKeyHandycam = [](glm::ivec3 cell, BlockType b, glm::vec3 eye, glm::vec3 front, float gameTime) {
        return Circuitry::get().eKeyHandycam(cell, b, eye, front, gameTime);
    };
    g_combatHooks.throwHandycam = [](glm::vec3 eye, glm::vec3 front) {
        return Circuitry::get().throwHandycam(eye, front);
    };
    g_interactHooks.circuitryCameraLookDir = [](glm::ivec3 cell, glm::vec3 dir) {
        Circuitry::get().setCameraLookDir(cell, dir);
    };
}
