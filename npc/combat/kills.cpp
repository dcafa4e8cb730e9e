// The kill consequences of the player's blows and shots.
#include "npc/combat/kills.h"

#include <algorithm>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "npc/combat/combat_state.h"
#include "edit/interact_hooks.h"
#include "items/achievements.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/kill_counters.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"

namespace {

constexpr float WITNESS_RANGE = 30.0f;

int roll() { return interactRand(); }

// Raises the affinity of living, neutral humans within 30 units of the victim, by 2 a time up to
// 100. The counter is compared with exactly 3 after the increment, so the memory, mood and emote
// come with the third defence and not again with the fourth.
void witnesses(NPCManager& npcs, const NPC& victim) {
    for (NPC& w : npcs.npcs) {
        if (&w == &victim || w.dead || w.kind != MobKind::Human || w.disposition != Neutral) continue;
        const glm::vec3 d = w.pos - victim.pos;
        if (glm::dot(d, d) > WITNESS_RANGE * WITNESS_RANGE) continue;
        w.affinity = std::min(100, w.affinity + 2);
        if (++w.defencesWitnessed == 3) {
            w.addMemory("Player helped defend us from hostiles");
            w.mood = 1;
            w.moodTimer = 60.0f;
            w.emote = 2;
            w.emoteTimer = 3.0f;
        }
    }
}

}  // namespace

// The remainder passes from one store to the next: 10 items with room for 6 in the bag send 4 to
// the hotbar, and what still remains is reported lost. Without a bag nothing is handed out and the
// result is 0.
int giveLoot(ItemType item, int count, uint8_t badge) {
    if (item == IT_NONE || count <= 0 || !g_playerInv) return 0;
    int left = badge ? g_playerInv->addItemFlagged(item, count, badge) : g_playerInv->addItemRemainder(item, count);
    if (left > 0 && g_inventory) {
        HotbarSlot s;
        s.item = item;
        s.count = left;
        s.badge = badge;
        left = g_inventory->addStack(s);
    }
    if (left > 0) notifyFront("Bag full: " + std::string(itemName(item)) + " x" + std::to_string(left) + " lost",
                              3.0f, 1.0f, 0.4f, 0.3f);
    return left;
}

void dropKillLoot(MobKind kind, uint8_t rank) {
    if (!g_playerInv) return;
    switch (kind) {
    case MobKind::Human:
        if (rank > 4) {
            giveLoot(IT_RUNITE_INGOT, 1 + roll() % 2, 4);
            giveLoot(IT_DIAMOND, 1, 4);
            if (roll() % 3 == 0) giveLoot(IT_ADAMANTITE_SWD, 1, 4);
            giveLoot(IT_COIN, 50 + roll() % 50);
        } else {
            giveLoot(IT_COIN, 1 + roll() % 5);
        }
        return;
    case MobKind::Goblin: {
        // A separate draw from the bonus roll below: r = 13 gives 2 + 6 = 8 plain coins, whether
        // or not the badged bonus coins came too.
        const int r = roll();
        if (roll() % 6 == 0) giveLoot(IT_COIN, 3 + roll() % 5, 4);
        giveLoot(IT_COIN, 2 + r % 7);
        return;
    }
    case MobKind::Skeleton: {
        const int r = roll();
        if (roll() % 4 == 0) giveLoot(IT_IRON_SWORD, 1, 1);
        giveLoot(IT_COIN, 1 + r % 5);
        return;
    }
    case MobKind::Dragon:
        giveLoot(IT_DRAGON_HIDE, 1 + roll() % 2, 1);
        giveLoot(IT_RUNITE_SWORD, 1, 1);
        giveLoot(IT_COMET_GEM, 1, 2);
        if (roll() % 2 == 0) giveLoot(IT_LEGENDARY_WAND, 1, 1);
        giveLoot(IT_COIN, 100 + roll() % 100);
        return;
    case MobKind::SandColossus:
    case MobKind::AncientTreant:
    case MobKind::Kraken:
    case MobKind::FrostWyrm: {
        // The four case labels above leave FrostWyrm as the last arm. A further kind added to the
        // labels needs its own test here, or it would drop frost crystals.
        const ItemType trophy = kind == MobKind::SandColossus    ? IT_FOSSIL_SCALE
                                : kind == MobKind::AncientTreant ? IT_ANCIENT_HEARTWOOD
                                : kind == MobKind::Kraken        ? IT_KRAKEN_INK
                                                                 : IT_FROST_CRYSTAL;
        giveLoot(trophy, 2 + roll() % 2);
        giveLoot(IT_COIN, 200 + roll() % 100);
        return;
    }
    default:
        break;
    }
    if (mobDesc(kind).disposition == Hostile) {
        // The count can come out 0, which giveLoot turns away, so some of these kills pay nothing.
        giveLoot(IT_COIN, roll() % 3);
        return;
    }
    const int r = roll();
    if (roll() % 10 == 0) giveLoot(IT_CARROT, 1);
    if (kind == MobKind::Sheep || kind == MobKind::Bear || kind == MobKind::BearCub || kind == MobKind::Pig)
        giveLoot(IT_COOKED_MEAT, 1 + roll() % 2);
    if (r % 10 == 0) giveLoot(IT_COIN, 1);
}

// Runs killNPC first because the hooks, witnesses and loot all depend on the dead flag it leaves.
// Callers must pass a victim that is not dead yet, as strikeCreature does, since a second call
// would pay out again.
bool killConsequences(NPCManager& npcs, NPC& victim) {
    npcs.killNPC(victim, true);
    if (!victim.dead) return false;  // it got up again
    const CombatHooks& h = g_combatHooks;
    if (victim.kind == MobKind::Human) h.murder();
    if (victim.disposition == Hostile || victim.upset) witnesses(npcs, victim);
    if (!victim.groupTag.empty() && victim.role == 3) h.guardKilled(victim.groupTag);
    h.questKill(victim.kind);
    dropKillLoot(victim.kind, victim.rank);
    return true;
}

// The counters go up before the tests, so the kill in hand counts: the tenth Dragon unlocks 13 at
// once. The tests with >= pass again on later kills, so unlockAchievement is called repeatedly for
// the same number.
void creditKill(MobKind kind) {
    const int k = kindIndex(kind);
    ++g_totalKills;
    ++g_mobKills[k];
    g_mobSeen[k] = true;
    if (g_totalKills == 1) unlockAchievement(0);
    if (g_totalKills >= 100) {
        unlockAchievement(1);
        if (g_totalKills >= 1000) unlockAchievement(2);
    }
    if (kind == MobKind::Dragon) {
        unlockAchievement(3);
        if (g_mobKills[k] >= 10) unlockAchievement(13);
    }
    if (kind == MobKind::Goblin && g_mobKills[k] >= 50) unlockAchievement(11);
    if (kind == MobKind::Skeleton && g_mobKills[k] >= 50) unlockAchievement(12);
}

namespace {
bool s_toldNarrator[ACHIEVEMENT_TABLE_SIZE] = {};
}  // namespace

void markAchievementsToldToNarrator() {
    for (int i = 0; i < ACHIEVEMENT_TABLE_SIZE; ++i) s_toldNarrator[i] = g_achievements[i].unlocked;
}

void tellNarratorAchievements() {
    bool* pushed = s_toldNarrator;
    const auto& tell = g_combatHooks.narratorAchievement;
    if (!tell) return;  // kept for the narrator once it listens
    for (int i = 0; i < ACHIEVEMENT_TABLE_SIZE; ++i) {
        if (!g_achievements[i].unlocked || pushed[i]) continue;
        // Marked before the call, so a callback that leads back here does not hear the same
        // achievement twice.
        pushed[i] = true;
        tell(g_achievements[i].name, g_achievements[i].description);
    }
}

// Judges by the mobDesc entry of the kind, since strikeCreature may have turned the individual
// Hostile: a peaceful animal provoked by the first blow still costs alignment. Humans are tested
// first, so they count as innocents whatever their entry says. The credit comes before the
// narrator call, so achievements unlocked by this kill go out with it when a narrator listens.
void killTail(const NPC& victim) {
    if (g_player) {
        if (victim.kind == MobKind::Human) {
            g_player->shiftAlignment(-3.0f, -5.0f);
            notifyFront("You slew an innocent! (Alignment: Dark/Chaos)", 2.0f, 0.8f, 0.1f, 0.8f);
        } else if (mobDesc(victim.kind).disposition == Hostile) {
            g_player->shiftAlignment(0.5f, 0.3f);
        } else {
            g_player->shiftAlignment(-0.2f, -0.5f);
        }
    }
    creditKill(victim.kind);
    tellNarratorAchievements();
}
