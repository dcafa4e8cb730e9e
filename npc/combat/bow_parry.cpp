/*
 * Runs the right mouse button's two combat uses, which exclude each other through holdsBow: with a
 * bow in hand it draws and looses, otherwise a fresh press opens a parry window. Both keep their
 * state in globals and move it on by dt each frame. A creature's blow that meets g_parryActive
 * sets g_parryJustTriggered, and the next timer step here closes the window and shows the notice.
 */
#include "npc/combat/bow_parry.h"

#include <algorithm>

#include "core/combat_globals.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "core/screen_stack.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "npc/projectiles/projectile.h"

namespace {

constexpr float BOW_COOLDOWN = 0.3f;
constexpr float PARRY_WINDOW = 0.25f;
// Longer than the window, so one window is over well before the next press can open another.
constexpr float PARRY_COOLDOWN = 1.5f;

bool holdsBow() {
    if (!g_inventory) return false;
    const HotbarSlot& s = g_inventory->slots[g_inventory->selected];
    return s.item == IT_BOW && !s.empty();
}

bool characterOpen() { return screenStack().isOpen(ScreenId::Character); }
bool bagOpen() { return g_playerInv && g_playerInv->open; }

void resetBow() {
    g_bowDrawn = false;
    g_bowCharge = 0.0f;
}

// The first arrow stack, hotbar before bag, in slot order.
ItemStack* arrowSlot() {
    // Needs g_inventory to exist; updateBow gets this far only after holdsBow has checked it.
    for (HotbarSlot& s : g_inventory->slots)
        if (s.item == IT_ARROW && s.count > 0) return &s;
    if (g_playerInv)
        for (BagSlot& s : g_playerInv->bag)
            if (s.item == IT_ARROW && s.count > 0) return &s;
    return nullptr;
}

// Spends one arrow and scales the shot by the charge: at 0.5 the two scaled arguments are 35 and
// 15. Without a camera or an arrow the draw just ends, with no cooldown.
void loose() {
    ItemStack* ammo = g_camera ? arrowSlot() : nullptr;
    if (!ammo) {
        resetBow();
        return;
    }
    --ammo->count;
    const float c = g_bowCharge;
    spawnProjectile(g_camera->eye(), g_camera->front, 0, 25.0f + 20.0f * c, 8.0f + 14.0f * c, 1.0f);
    g_bowCooldown = BOW_COOLDOWN;
    resetBow();
}

// May end slightly below zero and then stays there, so callers test for <= 0 rather than for
// equality.
void countDownTimer(float& t, float dt) {
    if (t > 0.0f) t -= dt;
}

}  // namespace

void updateBow(float dt) {
    const bool creative = g_inventory && g_inventory->creativeOpen;
    if (creative || characterOpen() || bagOpen() || !holdsBow()) {
        // Opening a screen or putting the bow away drops the draw without a shot.
        resetBow();
    } else if (rightButtonHeld()) {
        g_bowDrawn = true;
        // A full draw takes 1.25 seconds; a release at 0.1 or less, about an eighth of a second,
        // shoots nothing.
        g_bowCharge = std::min(1.0f, g_bowCharge + 0.8f * dt);
    } else if (g_bowDrawn && g_bowCooldown <= 0.0f) {
        // During the cooldown the draw is kept and leaves once it is over.
        if (g_bowCharge <= 0.1f) resetBow();
        else loose();
    }
    countDownTimer(g_bowCooldown, dt);
}

void updateParryAndCombatTimers(float dt) {
    countDownTimer(g_siegeCooldown, dt);
    countDownTimer(g_arrowSlitCooldown, dt);
    if (g_comboCount > 0) {
        g_comboTimer -= dt;
        if (g_comboTimer <= 0.0f) {
            g_comboTimer = 0.0f;
            g_comboCount = 0;
        }
    }
    countDownTimer(g_comboDisplay, dt);
    countDownTimer(g_parryCooldown, dt);
    // A parry that landed closes its window: one window parries one blow.
    if (g_parryJustTriggered) g_parryTimer = 0.0f;
    // Sets g_parryActive again on each frame with time left, which is why a landed parry has to
    // zero the timer first.
    if (g_parryTimer > 0.0f) {
        g_parryTimer -= dt;
        g_parryActive = true;
        if (g_parryTimer <= 0.0f) {
            g_parryActive = false;
            g_parryTimer = 0.0f;
        }
    }
    if (g_parryJustTriggered) {
        g_parryJustTriggered = false;
        notifyFront("PARRY! Attacker staggered!", 1.2f, 0.4f, 0.9f, 1.0f);
    }
    const bool gate = g_camera && g_camera->walking && g_parryCooldown <= 0.0f && !characterOpen() && !bagOpen() &&
                      !holdsBow();
    if (gate) {
        const bool pressed = rightButtonHeld();
        if (pressed && !g_parryButtonWas) {
            g_parryTimer = PARRY_WINDOW;
            g_parryActive = true;
            g_parryCooldown = PARRY_COOLDOWN;
        }
        // Updated only while the gate is open. After a parry press it stays true through the
        // cooldown, so a button still held at the end opens no second window.
        g_parryButtonWas = pressed;
    }
}

void bowAndParryStep(float dt) {
    updateBow(dt);
    updateParryAndCombatTimers(dt);
}
