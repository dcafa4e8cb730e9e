/*
 * Counts down the alignment abilities once per frame and carries out their effects.
 * stepAbilityClocks drives everything from global timers that are armed elsewhere, and a timer at
 * or below zero means the ability is off. While Chaos Surge runs, it periodically calls
 * chaosSurgeStrike, which hurts one random hostile creature and hands it to settleAbilityVictim
 * for death and kill credit.
 */
#include "npc/combat/ability_timers.h"

#include <vector>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/kills.h"
#include "edit/interact_hooks.h"
#include "items/player.h"
#include "npc/npc_manager.h"

float g_alignAbilityCooldown = 0.0f;
float g_fortifyTimer = 0.0f;
float g_chaosSurgeTimer = 0.0f;
float g_chaosSurgeTickAccum = 0.0f;

namespace {

// The aura's own timer is the master: the player's damageReductionTimer is overwritten with it
// each step and zeroed when it ends.
void stepFortify(float dt) {
    if (g_fortifyTimer <= 0.0f) return;
    const float t = g_fortifyTimer - dt;
    if (t <= 0.0f) {
        g_fortifyTimer = 0.0f;
        if (g_player) g_player->damageReductionTimer = 0.0f;
        notifyFront("Fortify Aura fades.", 2.5f, 0.5f, 0.7f, 1.0f);
        return;
    }
    g_fortifyTimer = t;
    if (g_player) g_player->damageReductionTimer = t;
}

void stepChaosSurge(float dt) {
    if (g_chaosSurgeTimer <= 0.0f) return;
    g_chaosSurgeTimer -= dt;
    g_chaosSurgeTickAccum += dt;
    // Without an NPC manager or camera the time keeps adding up, so the strike falls on the first
    // step that has both. The reset to 0 drops any excess: a step of 1 s yields one strike, not
    // two.
    if (g_chaosSurgeTickAccum >= 0.4f && g_npcs && g_camera) {
        g_chaosSurgeTickAccum = 0.0f;
        chaosSurgeStrike();
    }
    if (g_chaosSurgeTimer <= 0.0f) {
        g_chaosSurgeTimer = 0.0f;
        notifyFront("Chaos Surge subsides.", 2.5f, 0.7f, 0.3f, 0.7f);
    }
}

}  // namespace

void chaosSurgeStrike() {
    if (!g_npcs || !g_camera) return;
    const glm::vec3 eye = abilityEye(*g_camera);
    // Candidates are held by stable id, never by index.
    std::vector<NpcId> candidates;
    for (const NPC& n : g_npcs->npcs)
        if (!n.dead && mobDesc(n.kind).disposition == Hostile && glm::length(n.pos - eye) <= 20.0f)
            candidates.push_back(n.id);
    if (candidates.empty()) return;
    // The empty check above keeps this modulus from dividing by zero.
    const NpcId id = candidates[static_cast<size_t>(interactRand()) % candidates.size()];
    NPC* victim = g_npcs->find(id);
    if (!victim) return;
    victim->hp = healthAfterHit(victim->hp, static_cast<float>(8 + interactRand() % 20));
    const int k3 = interactRand() % 10, k2 = interactRand() % 6, k1 = interactRand() % 10;
    const glm::vec3 at = victim->pos;
    g_npcs->spawnHitSparks(at + glm::vec3(0.0f, 0.8f, 0.0f), 0.9f + 0.01f * k1, 0.1f + 0.05f * k2, 0.7f + 0.03f * k3,
                           8);
    const glm::vec3 to = at - eye;
    const float len = glm::length(to);
    // A victim exactly at the eye has no direction, so +z stands in and a division by zero is
    // avoided.
    g_npcs->spawnAttackSwoosh(at + glm::vec3(0.0f, 0.5f, 0.0f), len > 1e-6f ? to / len : glm::vec3(0.0f, 0.0f, 1.0f),
                              0.8f, 0.2f, 0.9f);
    settleAbilityVictim(*victim);
}

void settleAbilityVictim(NPC& victim) {
    if (victim.hp > 0.0f || !g_npcs) return;
    victim.hp = 0.0f;
    // Copied first, so the credit goes to the kind that was struck whatever killNPC does to the
    // record.
    const MobKind kind = victim.kind;
    g_npcs->killNPC(victim, true);
    if (!victim.dead) return;  // it got up again
    creditKill(kind);
    g_combatHooks.questKill(kind);
}

glm::vec3 abilityEye(const Camera& cam) {
    return cam.position + glm::vec3(0.0f, cam.walking ? cam.bodyHeight - 0.2f : 0.0f, 0.0f);
}

void stepAbilityClocks(float dt) {
    if (g_alignAbilityCooldown > 0.0f) g_alignAbilityCooldown -= dt;
    stepFortify(dt);
    stepChaosSurge(dt);
    ageChatLog(dt);
}
