/*
 * Runs one press of E down a chain of handlers, where the first to return true consumes the press
 * and stops the rest. The handlers that aim share one eye position and front vector, read at the
 * start of the press. Their effects land in globals: panel flags and targets, the NPC list and the
 * hover block list. A ray is cast for a block, up to 6 away, after the others have declined.
 * Branches that open a panel set its flags first and refresh the cursor mode afterwards.
 */
#include "input/use/interact_key.h"

#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/combat/view_pick.h"
#include "input/cursor_mode.h"
#include "core/screen_stack.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "input/use/players.h"
#include "input/use/ride.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

bool useKeyBagOpen() { return g_playerInv && g_playerInv->open; }

// 1. The held food, while no screen that owns the hotbar is open.
bool eatHeld() {
    // With one of these screens open the function declines instead of consuming the press, so the
    // later candidates still get their turn.
    if (!g_player || !g_inventory || useKeyBagOpen() || g_bankOpen || g_npcMenuOpen || g_dialogueOpen ||
        g_pauseMenuOpen || screenStack().isOpen(ScreenId::Character) || screenStack().isOpen(ScreenId::Terminal))
        return false;
    const HotbarSlot& s = g_inventory->slots[g_inventory->selected];
    // A slot can be filled by a block and carry no item, so IT_NONE is tested separately before
    // the item definition is looked up.
    if (s.empty() || s.item == IT_NONE || itemDef(s.item).category != CAT_CONSUMABLE) return false;
    return g_interactHooks.useConsumable(s.item);
}

bool isBlob(const NPC& n) { return n.kind == MobKind::WaterBlob || n.kind == MobKind::LavaBlob; }

// 3a. Throws the held blob or catches one in front.
bool blobKey(glm::vec3 eye, glm::vec3 front) {
    // blobFrozen doubles as the "held" mark. The whole list is searched for a held blob before any
    // catch is tried, so a press with a blob in hand throws it and doesn't collect a second.
    for (NPC& n : g_npcs->npcs) {
        if (!isBlob(n) || !n.blobFrozen) continue;
        n.blobFrozen = false;
        // The constant 4 gives lift even on a level throw: front.y = 0 gives 4, and front.y = 0.5
        // gives 14 * 0.5 + 4 = 11.
        n.velY = 14.0f * front.y + 4.0f;
        n.knockX = 14.0f * front.x;
        n.knockZ = 14.0f * front.z;
        return true;
    }
    for (NPC& n : g_npcs->npcs) {
        if (!isBlob(n) || n.dead || n.blobFrozen) continue;
        const glm::vec3 to = n.pos - eye;
        const float d2 = glm::dot(to, to);
        // Compares squared distance, so the reach is just under 5. Rejecting zero keeps the
        // division by the square root below defined.
        if (d2 >= 24.999998f || d2 <= 0.0f) continue;
        // For a unit front vector, 0.7 is a cone of about 45 degrees around the view. The first
        // blob in list order that passes is caught, not the nearest.
        if (glm::dot(to / std::sqrt(d2), front) <= 0.7f) continue;
        n.blobFrozen = true;
        n.velY = 0.0f;
        n.knockX = n.knockZ = 0.0f;
        return true;
    }
    return false;
}

// 3b. The NPC whose box the eye ray enters first, within 8.
bool npcKey(glm::vec3 eye, glm::vec3 front) {
    NPC* best = nullptr;
    int bestIdx = -1;
    float bestT = 0.0f;
    for (size_t i = 0; i < g_npcs->npcs.size(); ++i) {
        NPC& n = g_npcs->npcs[i];
        if (n.dead || isBlob(n)) continue;
        glm::vec3 lo, hi;
        creatureBox(n, lo, hi);
        float t = 0.0f;
        if (!rayEntersBox(eye, front, lo, hi, t)) continue;  // within 8
        // The strict comparison leaves the earlier NPC in the list as winner when two boxes are
        // entered at the same distance.
        if (!best || t < bestT) {
            best = &n;
            bestIdx = static_cast<int>(i);
            bestT = t;
        }
    }
    if (!best) return false;
    // The role is tested before companionship, so a human companion with role 9 gets the builder
    // panel. NPCs matching neither test get the general menu.
    if (best->role == 9 && best->kind == MobKind::Human) {
        g_builderPanelNPC = best->id;
        g_builderPanelOpen = true;
        const HotbarSlot* s = g_inventory ? &g_inventory->slots[g_inventory->selected] : nullptr;
        if (s && !s->empty() && s->item == IT_STORAGE_CARTRIDGE)
            notifyFront("Insert cartridge: select blueprint then START BUILDING.", 3.0f, 0.4f, 0.9f, 1.0f);
    } else if (best->isCompanion && best->owner == 0) {
        g_companionPanelTarget = best->id;
        g_companionPanelIdx = bestIdx;
        g_companionPanelOpen = true;
    } else {
        g_npcMenuTarget = best->id;
        g_npcMenuOpen = true;
    }
    updateCursorMode();
    return true;
}

// 6. Throws every held hover block, or picks up the one in front.
bool hoverKey(glm::vec3 eye, glm::vec3 front) {
    bool threw = false;
    // No early return here: one press releases every held block with the same velocity, 18 along
    // the view plus 3 upwards.
    for (HoverPhysBlock& b : g_hoverBlocks) {
        if (!b.alive || !b.held) continue;
        b.held = false;
        b.velocity = 18.0f * front + glm::vec3(0.0f, 3.0f, 0.0f);
        threw = true;
    }
    if (threw) return true;
    for (HoverPhysBlock& b : g_hoverBlocks) {
        if (!b.alive || b.held) continue;
        const glm::vec3 to = b.position - eye;
        const float d2 = glm::dot(to, to);
        if (d2 >= 24.999998f || d2 <= 0.0f) continue;
        // Narrower than the blob's cone: 0.8 is about 37 degrees. Here too the first match in list
        // order wins.
        if (glm::dot(to / std::sqrt(d2), front) <= 0.8f) continue;
        b.held = true;
        b.velocity = glm::vec3(0.0f);
        return true;
    }
    return false;
}

}  // namespace

void interactKey() {
    if (!g_camera) return;
    // Without a world there is nothing to aim at, so E is passed on only to an open creative
    // inventory.
    if (!g_world) {
        if (g_inventory && g_inventory->creativeOpen) {
            g_interactHooks.creativeInput(CreativeEvent::keyEvent(GLFW_KEY_E, 0, GLFW_PRESS), *g_inventory);
            updateCursorMode();
        }
        return;
    }
    const glm::vec3 eye = g_camera->eye();
    const glm::vec3 front = g_camera->front;

    if (eatHeld()) return;
    if (!useKeyBagOpen() && !g_playerActionOpen && !g_tradeOpen && openPlayerActionAlongRay(eye, front, 4.0f, true)) return;
    if (g_npcs && !useKeyBagOpen() && !g_nbtOpen && (blobKey(eye, front) || npcKey(eye, front))) return;
    if (mountKey()) return;
    if (vehicleKey()) return;
    if (hoverKey(eye, front)) return;
    const UseHooks& h = g_useHooks;
    if (h.handycamHeld()) {
        // No block is aimed at, so a zero cell and B_AIR fill the block arguments. The hook's
        // result is ignored: a held handycam ends the press either way.
        h.eKeyHandycam(glm::ivec3(0), B_AIR, eye, front, g_gameTime);
        return;
    }
    const RaycastHit hit = g_world->raycast(eye, front, 6.0f);
    if (hit.hit) interactBlock(hit, eye, front);
}
