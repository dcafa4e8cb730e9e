/*
 * Picks one of four effects from the player's light and order axes, then either carries it out at
 * once or starts a timer for it. fireAlignmentAbility checks the game objects, then the axes, then
 * the cooldown, so a refused press changes nothing but the notice. The two light-axis abilities
 * work straight on the list in g_npcs: health is lowered first and the victim is then handed to
 * settleAbilityVictim.
 */
#include "npc/combat/alignment_ability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/combat/ability_timers.h"
#include "items/player.h"
#include "npc/npc_manager.h"

namespace {

// Judges by the kind's table entry, not by the disposition stored on the individual NPC.
bool hostileAlive(const NPC& n) { return !n.dead && mobDesc(n.kind).disposition == Hostile; }


// Strength grows with the points past 90: an axis of 100 gives over = 10, so a heal of 25 and 28
// damage to each victim. The heal does not depend on striking anyone.
void holySmite(Player& player, glm::vec3 eye) {
    const float over = player.lightAxis - 90.0f;
    const float heal = 20.0f + 0.5f * over;
    player.hp = std::min(player.hp + heal, player.maxHp);
    int struck = 0;
    for (NPC& n : g_npcs->npcs) {
        if (!hostileAlive(n) || glm::length(n.pos - eye) > 12.0f) continue;
        n.hp = healthAfterHit(n.hp, 25.0f + 0.3f * over);
        g_npcs->spawnHitSparks(n.pos + glm::vec3(0.0f, 0.8f, 0.0f), 1.0f, 0.95f, 0.3f, 10);
        ++struck;
        settleAbilityVictim(n);
    }
    g_npcs->spawnHowlRing(eye);
    char text[96];
    std::snprintf(text, sizeof text, "HOLY SMITE! +%.0f HP healed, %d enemies struck!", heal, struck);
    notifyFront(text, 4.0f, 1.0f, 0.95f, 0.3f);
}

void shadowStrike(Player& player, glm::vec3 eye) {
    NPC* target = nullptr;
    // Doubles as the range limit: the search starts at 20 and needs a strictly smaller distance,
    // so a creature at exactly 20 is not picked.
    float best = 20.0f;
    for (NPC& n : g_npcs->npcs) {
        if (!hostileAlive(n)) continue;
        const float d = glm::length(n.pos - eye);
        if (d < best) best = d, target = &n;  // strictly nearer: the earlier wins a tie
    }
    if (!target) {
        notifyFront("Shadow Strike: no target in range (20 blocks).", 2.5f, 0.5f, 0.3f, 0.8f);
        // Replaces the 30 seconds the caller has just set, so a strike without a target costs only
        // 3.
        g_alignAbilityCooldown = 3.0f;
        return;
    }
    // Half a turn from the target's yaw; the camera lands 1.2 along this angle and 1 above the
    // target's position.
    const float a = target->yaw + 3.14159f;
    const glm::vec3 at = target->pos;
    g_camera->position = glm::vec3(at.x + 1.2f * std::cos(a), at.y + 1.0f, at.z + 1.2f * std::sin(a));
    // The axis is negative here, hence fabs: -90 gives 76 damage and -100 gives 80.
    const float damage = 40.0f + 0.4f * std::fabs(player.lightAxis);
    target->hp = healthAfterHit(target->hp, damage);
    g_npcs->spawnHitSparks(at + glm::vec3(0.0f, 0.8f, 0.0f), 0.1f, 0.05f, 0.2f, 14);
    g_npcs->spawnAttackSwoosh(at + glm::vec3(0.0f, 0.8f, 0.0f), glm::vec3(std::cos(a), 0.0f, std::sin(a)), 0.2f, 0.0f,
                              0.6f);
    settleAbilityVictim(*target);
    char text[96];
    std::snprintf(text, sizeof text, "SHADOW STRIKE! %.0f shadow damage from behind!", damage);
    notifyFront(text, 4.0f, 0.4f, 0.1f, 0.9f);
}

}  // namespace

void fireAlignmentAbility() {
    if (!g_player || !g_npcs || !g_camera) return;
    Player& player = *g_player;
    const float light = player.lightAxis, order = player.orderAxis;
    if (!(light >= 90.0f || light <= -90.0f || order >= 90.0f || order <= -90.0f)) {
        notifyFront("No alignment ability unlocked. Reach +/-90 on an alignment axis.", 3.0f, 0.6f, 0.6f, 0.6f);
        return;
    }
    if (g_alignAbilityCooldown > 0.0f) {
        char text[64];
        std::snprintf(text, sizeof text, "Ability on cooldown: %.0fs remaining", g_alignAbilityCooldown);
        notifyFront(text, 2.0f, 0.6f, 0.6f, 0.8f);
        return;
    }
    // Must be set before the ability runs, because shadowStrike shortens it when it finds no
    // target.
    g_alignAbilityCooldown = 30.0f;
    const glm::vec3 eye = abilityEye(*g_camera);
    // The light axis takes precedence: with light 95 and order 95 the player gets the smite.
    if (light >= 90.0f) {
        holySmite(player, eye);
    } else if (light <= -90.0f) {
        shadowStrike(player, eye);
    } else if (order >= 90.0f) {
        g_fortifyTimer = 8.0f;
        notifyFront("FORTIFY AURA! Damage reduced 60% for 8 seconds.", 4.0f, 0.3f, 0.7f, 1.0f);
        g_npcs->spawnHowlRing(eye);
    } else {
        g_chaosSurgeTimer = 5.0f;
        // Cleared so that nothing accumulated in an earlier surge carries over into this one.
        g_chaosSurgeTickAccum = 0.0f;
        notifyFront("CHAOS SURGE! Wild energy erupts across the battlefield!", 4.0f, 0.9f, 0.3f, 0.8f);
    }
}
