#include "input/mouse_dispatch.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "input/break_block.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "core/input_hooks.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "input/place_block.h"
#include "input/vehicles.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "world/world.h"
#include "input/hook_answer.h"
#include "input/interact_steps.h"
#include "input/screen_clicks.h"
#include "input/use/fishing_rod.h"

namespace {

// The right press with nothing special in hand: a creature, then other
// players, the block under the cross-hair and its devices, then placing.
void emptyHandRoad(glm::vec3 eye, glm::vec3 dir) {
    InteractHooks& h = g_interactHooks;
    if (h.creatureUnderCrosshair && h.creatureUnderCrosshair(eye, dir)) return;
    if (rightPressPlayers(eye, dir)) return;
    if (!g_world) return;
    const RaycastHit hit = g_world->raycast(eye, dir, 6.0f);
    if (!hit.hit) return;
    const BlockType b = g_world->getBlock(hit.block.x, hit.block.y, hit.block.z);
    if (g_interactSteps.rightPressBlock(hit, b)) return;
    placeRoad(hit, eye);
}

void rightPress(glm::vec3 eye, glm::vec3 dir) {
    InteractHooks& h = g_interactHooks;
    if (hookSaysYes(h.fireSiege)) return;
    const HotbarSlot* slot = &g_inventory->slots[g_inventory->selected];
    if (g_world && !g_balloon.placed && !slot->empty() && slot->item == IT_HOT_AIR_BALLOON) {
        deployBalloon(eye, g_camera->front);
        return;
    }
    if (slot->empty()) {
        emptyHandRoad(eye, dir);
        return;
    }
    ItemType item = slot->item;
    if (g_player) {
        if (item == IT_FISHING_ROD) {
            fishingRodPress();
            return;
        }
        if (item != IT_NONE && itemDef(item).category == CAT_CONSUMABLE) {
            if (h.useConsumable && h.useConsumable(item)) return;
            slot = &g_inventory->slots[g_inventory->selected];  // read again
            if (slot->empty()) {
                emptyHandRoad(eye, dir);
                return;
            }
            item = slot->item;
        }
    }
    if (item >= 106 && item <= 112) {
        if (!(h.castSpell && h.castSpell(item))) emptyHandRoad(eye, dir);
        return;
    }
    if (item != IT_NONE && h.useHeldItem && h.useHeldItem(item)) return;
    emptyHandRoad(eye, dir);
}

}  // namespace

void dispatchClick(const ClickEvent& ev) {
    if (!g_camera || !g_world || !g_inventory) return;
    if (screensTakeClick(ev)) return;

    InteractHooks& h = g_interactHooks;
    const InputHooks& ih = g_inputHooks;
    if (hookSaysYes(ih.peripheralOpen)) {
        if (ev.leftPress() && h.peripheralClick && h.peripheralClick(ev)) updateCursorMode();
        return;
    }
    // The branch chooser covers the character screen and the world and reads
    // the button itself: its press must not also strike or break a block.
    if (g_player && g_player->branchChoicePending()) return;
    if (g_player && hookSaysYes(ih.characterOpen)) {
        if (h.characterClick) h.characterClick(ev, *g_player);
        return;
    }
    if (g_playerInv && g_playerInv->open) {
        PlayerInventory& inv = *g_playerInv;
        std::array<ChestSlot, 27>* chest = inv.chestOpen ? &g_world->getChest(inv.chestPos) : nullptr;
        FurnaceContents* furnace = inv.furnaceOpen ? &g_world->getFurnace(inv.furnacePos) : nullptr;
        CauldronContents* cauldron = inv.cauldronOpen ? &g_world->getCauldron(inv.cauldronPos) : nullptr;
        if (h.bagClick) h.bagClick(ev, inv, chest, furnace, cauldron);
        updateCursorMode();
        return;
    }
    if (g_inventory->creativeOpen) {
        g_inventory->handleCreativeMouseButton(ev.cx, ev.cy, ev.button, ev.action, ev.fbW, ev.fbH);
        return;
    }
    if (ev.action != 1) return;

    const glm::vec3 eye = g_camera->eye();
    const glm::vec3 dir = g_camera->front;
    if (ev.button == 0) {
        if (h.leftAttack && h.leftAttack(eye, dir)) return;
        breakBlockRoad(eye, dir);
        return;
    }
    if (ev.button == 1) rightPress(eye, dir);
}

void mouseButtonCallback(GLFWwindow*, int button, int action, int) {
    if (!g_camera || !g_world || !g_inventory) return;
    ClickEvent ev;
    ev.button = button;
    ev.action = action;
    InputSeam& seam = inputSeam();
    seam.framebufferSize(ev.fbW, ev.fbH);
    // A free pointer's press counts where the moves before it had put the
    // pointer: the window's "now" is later on a slow frame, and a quick hand
    // is already on its next button. Under mouse look the press aims at the
    // view's centre and the place does not count.
    if (seam.cursorCaptured()) {
        seam.cursorPos(ev.cx, ev.cy);
    } else {
        ev.cx = g_mouseX;
        ev.cy = g_mouseY;
    }
    ev.mx = static_cast<float>(ev.cx);
    ev.my = static_cast<float>(static_cast<double>(ev.fbH) - ev.cy);
    dispatchClick(ev);
}

void installMouseButtons() {
    if (g_window) glfwSetMouseButtonCallback(g_window, mouseButtonCallback);
}
