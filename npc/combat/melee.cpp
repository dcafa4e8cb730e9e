// Melee strikes on creatures and players.
#include "npc/combat/melee.h"

#include <algorithm>
#include <cmath>

#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/kills.h"
#include "edit/interact_hooks.h"
#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"

namespace {

constexpr uint32_t IMBUE_POISON = 1u << 0, IMBUE_FLAME = 1u << 1, IMBUE_SHARPNESS = 1u << 3,
                   IMBUE_LUCKY_BLOW = 1u << 15;
constexpr float COMBO_WINDOW = 2.5f;
constexpr double PARTY_COMBO_WINDOW = 0.3;
constexpr float PROVOKED_SECONDS = 30.0f;

// The first enchantment of the type on the item, or null.
const Enchant* firstEnchant(const ItemInstance& it, uint8_t type) {
    for (const Enchant& e : it.enchants)
        if (e.type == type) return &e;
    return nullptr;
}

// Each timer is raised through std::max, so a weaker effect cannot cut a longer one short: the 10
// s of level 3 venom survive the 5 s of the poison imbue.
void weaponEffects(NPC& t, bool critical) {
    if (!g_equipment) return;
    const ItemInstance& w = g_equipment->slots[SLOT_WEAPON];
    if (const Enchant* venom = firstEnchant(w, ENCHANT_VENOM); venom && venom->level >= 1) {
        const float s = venom->level == 2 ? 6.0f : venom->level == 3 ? 10.0f : 3.0f;
        t.poisonTimer = std::max(t.poisonTimer, s);
    }
    if (w.imbueBits & IMBUE_FLAME) t.battleBurn = std::max(t.battleBurn, 4.0f);
    if (const Enchant* fortify = firstEnchant(w, ENCHANT_FORTIFY); fortify && fortify->level >= 2)
        t.battleSlow = std::max(t.battleSlow, 3.0f);
    if (w.imbueBits & IMBUE_POISON) t.poisonTimer = std::max(t.poisonTimer, 5.0f);
    if ((w.imbueBits & IMBUE_SHARPNESS) && critical) t.stagger = std::max(t.stagger, 0.8f);
}

// The horizontal unit vector of v, or v with y = 0 when it is too short to turn.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float sq = v.x * v.x + v.z * v.z;
    return sq > 0.0001f ? v / std::sqrt(sq) : v;
}

// The blow comes to nothing: the creature slips aside, perpendicular to the
// line from the camera, and time slows for a moment.
bool trySidestep(NPC& t, float d) {
    const bool dodger = t.kind == MobKind::Human || t.kind == MobKind::Goblin || t.kind == MobKind::Skeleton;
    // Light blows get no dodge: at 40 maximum health anything under 10 simply lands. The random
    // draw comes after these gates, so it is spent only on creatures able to dodge.
    if (!dodger || t.sidestepping || t.sidestepCooldown > 0.0f || !(t.hp > 0.0f) || d < 0.25f * t.maxHp) return false;
    if (interactRand() % 4 != 0) return false;
    t.sidestepping = true;
    t.sidestepTimer = 0.5f;
    t.sidestepCooldown = 6.0f;
    t.hurtTimer = 0.0f;
    glm::vec3 dir(1.0f, 0.0f, 0.0f);
    if (g_camera) {
        const float dx = t.pos.x - g_camera->position.x, dz = t.pos.z - g_camera->position.z;
        const float sq = dx * dx + dz * dz;
        if (sq > 0.0001f) {
            const float len = std::sqrt(sq);
            const float nx = dx / len, nz = dz / len;
            // Swapping the components and negating one gives a right angle: a line along (1, 0) in
            // x and z yields (0, 1) or (0, -1).
            dir = interactRand() % 2 == 0 ? glm::vec3(-nz, 0.0f, nx) : glm::vec3(nz, 0.0f, -nx);
        }
    }
    t.sidestepDir = dir;
    g_combatHooks.slowMotion(0.35f, 0.35f);
    return true;
}

// The party combo: a party member's blow on the same creature just before.
bool partyCombo(const ComboHitRecord& previous, double now, uint32_t self) {
    return previous.attacker != 0 && previous.attacker != self && g_partyPeerIDs.count(previous.attacker) &&
           now - previous.time <= PARTY_COMBO_WINDOW;
}

// Forgets the blows on creatures that are gone.
void forgetGone(const NPCManager& npcs) {
    std::erase_if(g_comboHits, [&](const auto& e) { return npcs.find(e.first) == nullptr; });
}

}  // namespace

float meleeBase() {
    if (!g_player) return 5.0f;
    const Player& p = *g_player;
    float d = 5.0f * p.stats.meleeDamage;
    // Each full tenth of health lost adds 2%: at 35 of 100 health, floor(6.5) = 6 tenths make the
    // factor 1.12, so 5 becomes 5.6.
    if (p.branch[COMBAT] == 1 && p.node(COMBAT, 0) && p.maxHp > 0.0f)
        d *= 1.0f + std::floor((1.0f - p.hp / p.maxHp) * 10.0f) * 0.02f;
    return d;
}

int criticalPercent() {
    int percent = 10;
    if (g_equipment)
        for (const ItemInstance& it : g_equipment->slots)
            if (it.item != IT_NONE && it.count > 0 && (it.imbueBits & IMBUE_LUCKY_BLOW)) percent += 20;
    return percent;
}

// Settles the damage first, lets mods see it, then shows and reports the blow. The id is taken at
// the start because the hook and the experience can change the NPC list, after which neither the
// index nor the old pointer may be relied on. The index must be valid on entry.
void strikeCreature(NPCManager& npcs, size_t index, glm::vec3 eye, glm::vec3 front) {
    NPC* target = &npcs.npcs[index];
    const NpcId id = target->id;
    if (g_camera && g_camera->emote >= 0) {
        g_camera->emote = -1;
        g_camera->emoteTime = 0.0f;
    }

    // A gene value of 0.5 takes a fifth off: the factor is 1 - 0.4 x 0.5 = 0.8.
    float d = meleeBase() * (1.0f - 0.4f * target->genome.genes[6]);
    const bool critical = interactRand() % 100 < criticalPercent();
    if (critical) d *= 2.5f;

    forgetGone(npcs);
    const double now = combatClock();
    const uint32_t self = localPlayerId();
    auto& record = g_comboHits[id];
    // Copied before the shift, because the new blow then takes over record[1] and the test would
    // compare the player with itself.
    const ComboHitRecord previous = record[1];
    record[0] = record[1];
    record[1] = ComboHitRecord{self, now};
    if (partyCombo(previous, now, self)) {
        d *= 1.5f;
        spawnConfetti(target->pos + glm::vec3(0.0f, 1.5f, 0.0f), 20);
        notifyFront("COMBO x1.5!", 1.2f, 1.0f, 0.6f, 0.1f);
        // Clearing the pair spends both blows, so one party blow cannot boost two strikes in a
        // row.
        record = {};
    }

    // Counted before the dodge is decided, so a sidestepped blow keeps the combo alive too, and
    // the combo factor helps a blow reach the quarter of health that makes a dodge possible.
    ++g_comboCount;
    g_comboTimer = g_comboDisplay = COMBO_WINDOW;
    d *= comboDamageFactor(g_comboCount);

    const bool sidestepped = trySidestep(*target, d);
    if (!sidestepped) {
        target->hp = healthAfterHit(target->hp, d);
        // Heals 3% of the blow, not of the health actually lost: d = 20 asks for 0.6 even against
        // a creature with 5 left.
        if (g_player && g_player->branch[COMBAT] == 1 && g_player->node(COMBAT, 1)) g_player->heal(0.03f * d);
        weaponEffects(*target, critical);
        if (critical) {
            target->hurtTimer = 0.4f;
            spawnConfetti(target->pos + glm::vec3(0.0f, 1.2f, 0.0f), 25);
            notifyFront("CRITICAL HIT!", 0.8f, 1.0f, 0.9f, 0.1f);
        } else {
            target->hurtTimer = 0.2f;
        }
    }

    g_combatHooks.modNpcDamage(static_cast<int>(index), &target->hp);
    // A mod may have changed the list: the strike goes on only with the
    // same creature, wherever it now is.
    target = npcs.find(id);
    if (!target) return;

    // Runs after a sidestep as well, so a missed blow still provokes a peaceful creature.
    // Companions with owner 0 are left out and do not turn on the striker.
    if (!target->dead && target->disposition != Hostile && !(target->isCompanion && target->owner == 0)) {
        target->disposition = Hostile;
        target->provokedTimer = PROVOKED_SECONDS;
        target->state = Chase;
        if (g_camera) target->target = eye;
    }

    g_interactHooks.soundBlockBreak();
    const float* tint = target->tint;
    npcs.spawnHitSparks(target->pos + glm::vec3(0.0f, 0.5f, 0.0f), tint[0], tint[1], tint[2], 8);
    const glm::vec3 toward = flat(target->pos - (g_camera ? g_camera->position : eye));
    npcs.spawnAttackSwoosh(target->pos + glm::vec3(0.0f, 0.8f, 0.0f), toward, 1.0f, 0.85f, 0.3f);

    const glm::vec3 k = flat(front);
    // The sideways push adds up over quick blows, while the upward speed is only raised to at
    // least 3.5 and does not stack.
    target->knockX += 8.0f * k.x;
    target->knockZ += 8.0f * k.z;
    target->velY = std::max(target->velY, 3.5f);

    // A sidestep cost nothing, so nothing goes out.
    if (!sidestepped && Network::get().inMultiplayer())
        g_combatHooks.sendNpcDamage(id, d);

    const MobDesc& desc = mobDesc(target->kind);
    npcs.spawnDmgNumber(target->pos + glm::vec3(0.0f, 0.4f + desc.scale * desc.height, 0.0f), d);

    // The dead test stops a second payout for a corpse. Health is read after the mod hook, so a
    // mod can save the creature or finish it.
    const bool killed = target->hp <= 0.0f && !target->dead && killConsequences(npcs, *target);
    if (g_player) g_player->addXP(COMBAT, 1.0f);
    if (killed) {
        // The experience may have run level-up hooks: find the NPC again.
        if (const NPC* victim = npcs.find(id)) killTail(*victim);
    }
}

// Uses the plain base, with no critical, combo or low-health bonus. No health changes here: the
// amount is sent out, and the flash and the 0.6 s cooldown start locally.
void strikePlayer(uint32_t player) {
    const float d = g_player ? 5.0f * g_player->stats.meleeDamage : 5.0f;
    g_combatHooks.sendPlayerDamage(player, d);
    g_pvpHitFlash[player] = 0.2f;
    g_pvpAttackCooldown = 0.6f;
    if (g_player) g_player->addXP(COMBAT, 1.0f);
}
