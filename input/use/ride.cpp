/*
 * Boards and leaves the mount and the placed vehicles by changing shared ride state and moving the
 * camera. The mount is tied to an NPC by id, which is looked up again when the ride ends. A
 * vehicle is tied to an inventory item: leaving it tries to store that item, and the placed flag
 * is cleared only if that worked. Both key functions return true when they acted, which lets the
 * caller stop there.
 */
#include "input/use/ride.h"

#include <string>

#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/vehicles.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"

bool returnCraftItem(ItemType item) {
    if (g_inventory) {
        for (HotbarSlot& s : g_inventory->slots) {
            // A slot with a count below 1 counts as free even if a block or item is still named in
            // it, so the whole slot is reset before the new item goes in.
            if ((s.block == B_AIR && s.item == IT_NONE) || s.count < 1) {
                s = HotbarSlot{};
                s.item = item;
                s.count = 1;
                return true;
            }
        }
    }
    return g_playerInv && g_playerInv->addItemRemainder(item, 1) == 0;
}

void noRoomForCraftNotice(ItemType item) {
    const char* name = itemDef(item).name;
    notifyFront(std::string("No room for the ") + (name ? name : "vehicle") + " - it stays here.", 3.0f, 1.0f, 0.6f,
                0.3f);
}

void endMountRide() {
    g_mount.riding = false;
    if (g_camera) g_camera->verticalVelocity = 2.0f;
    // The mount's NPC may no longer be found. The ride still ends then, with the camera left where
    // it is. The lookup has to come before the id is cleared below.
    if (NPC* n = g_npcs ? g_npcs->find(g_mount.npc) : nullptr) {
        if (g_camera) g_camera->position = n->pos + glm::vec3(1.5f, 1.5f, 0.0f);
        n->state = Follow;
    }
    g_mount.npc = NO_NPC;
    notifyFront("Dismounted.", 1.5f, 0.7f, 0.8f, 0.4f);
    updateCursorMode();
}

bool mountKey() {
    // Tested before anything else, so a ride can be ended even without an NPC list or a camera.
    if (g_mount.riding) {
        endMountRide();
        return true;
    }
    if (!g_npcs || !g_camera) return false;
    const glm::vec3 eye = g_camera->eye();
    NPC* best = nullptr;
    // Starting at the limit makes one comparison serve as both range check and nearest search; a
    // companion at exactly 4 is out of reach.
    float bestD = 4.0f;
    for (NPC& n : g_npcs->npcs) {
        if (n.dead || !n.saddled || !n.isCompanion || n.owner != 0 || n.kind == MobKind::Human) continue;
        const float d = glm::length(n.pos - eye);
        if (d < bestD) {  // strict: the earlier one keeps a tie
            bestD = d;
            best = &n;
        }
    }
    if (!best) return false;
    const MobDesc& desc = mobDesc(best->kind);
    g_mount.riding = true;
    g_mount.npc = best->id;
    // Idle for the length of the ride; endMountRide sets Follow again.
    best->state = Idle;
    g_camera->onGround = true;
    g_camera->verticalVelocity = 0.0f;
    // Seats the camera just above the creature's scaled height: height 1.5 at scale 1.2 gives 0.2
    // + 1.8 = 2.0 above its position.
    g_camera->position = best->pos + glm::vec3(0.0f, 0.2f + desc.height * desc.scale, 0.0f);
    notifyFront(std::string("Mounted ") + desc.name + "! WASD to ride, E to dismount.", 3.0f, 0.9f, 0.8f, 0.3f);
    updateCursorMode();
    return true;
}

namespace {

// The first three members are references to the vehicle globals, so a write through a row changes
// the real vehicle although the table is rebuilt on each press.
struct VehicleRow {
    bool& placed;
    bool& riding;
    glm::vec3& position;
    float boardWithin;
    const char* notice;  // null: none
    float noticeSeconds, r, g, b;
    float leaveVelocity, leaveLift;
    ItemType item;
};

// Leaves the vehicle; its item goes back, or, with no room for it, the
// vehicle stays where it is.
void leave(VehicleRow& v) {
    v.riding = false;
    if (g_camera) {
        g_camera->verticalVelocity = v.leaveVelocity;
        g_camera->position = v.position + glm::vec3(0.0f, v.leaveLift, 0.0f);
    }
    // Clearing placed only after the item is stored means a full inventory can't make the vehicle
    // vanish. The player gets off in both cases.
    if (returnCraftItem(v.item)) {
        v.placed = false;
    } else {
        noRoomForCraftNotice(v.item);
    }
    updateCursorMode();
}

}  // namespace

bool vehicleKey() {
    VehicleRow rows[] = {
        {g_surf.placed, g_surf.riding, g_surf.position, 4.0f, nullptr, 0, 0, 0, 0, 2.0f, 1.2f, IT_AUTO_SURFBOARD},
        {g_rowboat.placed, g_rowboat.riding, g_rowboat.position, 4.0f, "Rowing! WASD to steer, E to disembark.", 3.0f,
         0.4f, 0.7f, 1.0f, 1.0f, 1.3f, IT_ROWBOAT},
        {g_cart.placed, g_cart.riding, g_cart.position, 4.0f, "Riding minecart! W/S to push off, E to dismount.", 3.0f,
         0.7f, 0.5f, 0.2f, 1.0f, 1.3f, IT_MINECART},
        {g_balloon.placed, g_balloon.riding, g_balloon.position, 5.0f,
         "Balloon! Space=up  Shift=down  WASD=drift  A/D=rotate  E=dismount", 4.0f, 0.9f, 0.6f, 0.2f, 0.5f, 1.5f,
         IT_HOT_AIR_BALLOON},
    };
    for (VehicleRow& v : rows) {
        if (!v.placed) continue;
        // Rows carry no speed, so the cart is recognised by the address its placed reference is
        // bound to, and its speed is set separately on boarding and leaving.
        const bool isCart = &v.placed == &g_cart.placed;
        if (v.riding) {
            leave(v);
            if (isCart) g_cart.speed = 0.0f;
            return true;
        }
        // Boarding needs a camera to measure from, while the ridden branch above works without
        // one. The limit is exclusive and differs by row: 5 for the balloon, 4 for the others.
        if (!g_camera || glm::length(v.position - g_camera->eye()) >= v.boardWithin) continue;
        v.riding = true;
        if (isCart) g_cart.speed = 5.5f;
        if (v.notice) notifyFront(v.notice, v.noticeSeconds, v.r, v.g, v.b);
        updateCursorMode();
        return true;
    }
    return false;
}
