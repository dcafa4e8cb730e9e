// Cameras, handycams and televisions as the running game reaches them: their
// steps of the circuitry tick that act for this machine's player, the
// handycam put away at the end, the E key and the left press on a handycam
// and the aim of a camera just placed.
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"

void stepLiveFeeds(float dt) {
    Circuitry& c = Circuitry::get();
    if (!c.televisions.empty()) c.tvUpdateLiveFeeds(dt);
}

// A handycam that cannot be set down goes to this machine's player's bag.
void stepThrownHandycamToBag(float dt) { Circuitry::get().stepThrownHandycam(dt, g_playerInv); }

void putAwayCarriedHandycam() { Circuitry::get().settleCarriedHandycam(g_playerInv); }

void installCameraDevices() {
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
