/*
 * Decides what the selected hotbar item does to a creature the player used it on.
 * useHeldOnCreature offers the press to one handler after another; each checks its own item and
 * target, and the first to return true ends the press. Taming comes last and takes whatever the
 * others declined. Handlers read a copy of the slot, while the items themselves are spent through
 * g_inventory.
 */
#include "npc/combat/held_on_creature.h"

#include <algorithm>
#include <cmath>

#include "core/game_globals.h"
#include "core/notices.h"
#include "npc/combat/pickpocket.h"
#include "edit/interact_hooks.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "npc/companions/make_companion.h"
#include "npc/npc_manager.h"

namespace {
// Counts companions out in the world, not those kept on disk.
constexpr int ACTIVE_COMPANIONS_MAX = 5;
constexpr int GUARD_ROLE = 3;

// Relies on the item enum keeping the gems in one unbroken run from IT_RUBY to IT_COMET_GEM.
bool isGem(int item) { return item >= IT_RUBY && item <= IT_COMET_GEM; }

void heldEmote(NPC& n, int kind, float seconds) {
    n.emote = kind;
    n.emoteTimer = seconds;
}

void addXp(SkillID skill, float amount) {
    if (g_player) g_player->addXP(skill, amount);
}

// The wand answers only in a game whose creatures this process keeps: a
// joined client's edits would be undone by the host's next snapshot.
bool joinedClient() {
    const Network& net = Network::get();
    return net.isJoined() && !net.isHosting();
}

bool wand(NPC& t, const HotbarSlot& held, const std::function<void(NpcId)>& openEditor) {
    if (held.item != IT_NPC_WAND) return false;
    g_interactHooks.modItemUsed(IT_NPC_WAND, static_cast<int>(t.pos.x), static_cast<int>(t.pos.y),
                                static_cast<int>(t.pos.z));
    // The mod hook has already been told by now. Returning false passes the press on, but no later
    // handler accepts the wand and its taming value is 0.
    if (joinedClient()) return false;
    if (openEditor) openEditor(t.id);
    return true;
}

// Runs before tame and claims the carrot, so feeding a horse heals up to 10 health and adds
// nothing to its bond. The carrot is spent even at full health.
bool feedHorse(NPC& t, const HotbarSlot& held) {
    if (held.item != IT_CARROT || t.kind != MobKind::Horse || held.count < 1) return false;
    t.hp = std::min(t.hp + 10.0f, t.maxHp);
    t.addMemory("Player fed me a carrot");
    heldEmote(t, 2, 2.0f);
    g_inventory->consumeSelected();
    notifyFront("Horse loves the carrot! HP restored.", 2.0f, 0.4f, 0.9f, 0.3f);
    return true;
}

// Puts the saddle back where the player carries things; false when neither
// the hotbar nor the bag has room.
bool takeSaddleBack() {
    for (HotbarSlot& s : g_inventory->slots)
        if (s.empty()) {
            // Resets the whole slot first, so no field of its former content clings to the saddle.
            s = HotbarSlot{};
            s.item = IT_SADDLE;
            s.count = 1;
            return true;
        }
    return g_playerInv && g_playerInv->addItemRemainder(IT_SADDLE, 1) == 0;
}

// Works as a toggle on the player's own non-human companions. Putting the saddle on spends the
// held one; using another saddle on the same creature takes the first one off and leaves the held
// one alone.
bool saddle(NPC& t, const HotbarSlot& held) {
    if (held.item != IT_SADDLE || !t.isCompanion || t.owner != 0 || t.kind == MobKind::Human) return false;
    const std::string kind = mobDesc(t.kind).name;
    if (!t.saddled) {
        t.saddled = true;
        g_inventory->consumeSelected();
        heldEmote(t, 2, 2.5f);
        notifyFront("Saddle applied! Press E to mount " + kind + ".", 3.0f, 0.9f, 0.8f, 0.3f);
        return true;
    }
    if (!takeSaddleBack()) {
        // Nothing held is lost: the saddle waits on the creature.
        notifyFront("No room for the saddle: it stays on the " + kind + ".", 3.0f, 1.0f, 0.6f, 0.3f);
        return true;
    }
    // Cleared only once the saddle has a place in the hotbar or bag; doing it earlier would lose
    // the saddle when both are full.
    t.saddled = false;
    heldEmote(t, 3, 2.0f);
    notifyFront("Saddle removed from " + kind + ".", 2.0f, 0.8f, 0.7f, 0.4f);
    return true;
}

bool pet(NPC& t, const HotbarSlot& held) {
    // An empty hand means neither an item nor a block, so both fields are checked.
    if (held.item != IT_NONE || held.block != B_AIR) return false;
    if (t.kind != MobKind::Bunny && t.kind != MobKind::Cat && t.kind != MobKind::Squirrel) return false;
    heldEmote(t, 2, 3.0f);
    t.addMemory("Player petted me");
    addXp(AGILITY, 2.0f);
    notifyFront(std::string("You petted the ") + mobDesc(t.kind).name + "!", 2.0f, 1.0f, 0.8f, 0.5f);
    return true;
}

bool pickpocket(NPC& t, const HotbarSlot& held) {
    if (held.item != IT_THIEF_GLOVES || t.kind != MobKind::Human || t.isCompanion) return false;
    if (g_pickpocketCooldown > 0.0f || !g_player) return false;
    const float chance = pickpocketChance(g_player->level[THIEVING], t.level);
    const float roll = static_cast<float>(interactRand() % 1000) / 1000.0f;
    // The roll moves in steps of 0.001 and must be below the chance: 0.25 succeeds on 0.000 to
    // 0.249, and a chance of 0 does not succeed even on a roll of 0.
    pickpocketOutcome(t, chance > roll, "Player pickpocketed me with thief gloves", "Player attempted to pickpocket me");
    return true;
}

bool rubberChicken(NPC& t, const HotbarSlot& held) {
    // Works on guards and also on anyone whose rank is not 0.
    if (held.item != IT_RUBBER_CHICKEN || (t.role != GUARD_ROLE && t.rank == 0)) return false;
    heldEmote(t, 7, 3.0f);
    t.addMemory("Player waved a rubber chicken at me");
    // A human guard with no hostile disposition of its own counts as hostile in fightsAsHostile
    // only while in Fight, so leaving that state ends its attack.
    if (t.state == Fight) {
        t.state = Idle;
        t.stateTimer = 3.0f;
    }
    // Raises a short cooldown to 3 seconds but leaves a longer one as it is.
    t.attackCooldown = std::max(t.attackCooldown, 3.0f);
    notifyFront("The guard is utterly baffled by the rubber chicken!", 2.5f, 1.0f, 0.9f, 0.2f);
    return true;
}

bool spyglass(NPC& t, const HotbarSlot& held, glm::vec3 eye) {
    if (held.item != IT_SPYGLASS) return false;
    const float d = glm::distance(eye, t.pos);
    // At 8 or nearer the spyglass does nothing. From 10 away it earns 10 experience and the
    // creature flees; from 20 it earns 15 and the creature is undisturbed.
    if (!(d > 8.0f)) return false;
    addXp(AGILITY, 5.0f + 0.5f * d);
    if (d < 15.0f) {
        t.state = Flee;
        t.stateTimer = 5.0f;
    }
    notifyFront(std::string("Observed ") + mobDesc(t.kind).name + " from afar!", 2.0f, 0.5f, 0.8f, 1.0f);
    return true;
}

// Each gift adds its value to the bond, and at 100 the creature joins the player: one comet gem is
// enough, two diamonds make 120, three rubies 105. Refusals come before consumeSelected, so an
// unsuitable gift is not spent.
void tame(NPC& t, const HotbarSlot& held) {
    if (t.kind == MobKind::Human || t.kind == MobKind::Goblin || t.kind == MobKind::Skeleton) return;
    if (t.isCompanion || held.count < 1) return;
    const int value = tamingValue(held.item);
    if (value == 0) return;
    const bool hostile = mobDesc(t.kind).disposition == Hostile;
    if (hostile && !isGem(held.item)) return;  // a hostile kind takes only gems
    t.bond += static_cast<float>(value);
    g_inventory->consumeSelected();
    const glm::vec3 overHead = t.pos + glm::vec3(0.0f, 1.5f, 0.0f);
    if (g_npcs) g_npcs->spawnDmgNumber(overHead, 0.0f);
    if (t.bond < 100.0f) return;
    // The same companion routine as FEED of the creature's menu.
    makePlayerCompanion(t);
    // A hostile kind joins at full health; for the others this function leaves health alone.
    if (hostile) t.hp = t.maxHp;
    if (g_npcs) g_npcs->spawnDmgNumber(overHead, -999.0f);
    addXp(AGILITY, 50.0f + 10.0f * static_cast<float>(t.level));
    // The newcomer is already a companion here, so it is left out by id; the dead and those on
    // disk take no place either.
    int others = 0;
    if (g_npcs)
        for (const NPC& c : g_npcs->npcs)
            if (c.id != t.id && c.isCompanion && c.owner == 0 && !c.onDisk && !c.dead) ++others;
    if (others >= ACTIVE_COMPANIONS_MAX) {
        // At most five follow; the newcomer waits on the disk.
        t.onDisk = true;
        t.state = Idle;
    }
}
}  // namespace

// Zero marks an item that cannot tame. A gem needs a case here as well as a place in the isGem
// range, or tame turns it down.
int tamingValue(int item) {
    switch (item) {
        case IT_CARROT: return 20;
        case IT_MUSHROOM: return 30;
        case IT_RUBY: case IT_EMERALD: case IT_SAPPHIRE: return 35;
        case IT_AMETHYST: return 45;
        case IT_DIAMOND: return 60;
        case IT_COMET_GEM: return 100;
        case IT_COOKED_FISH: return 22;
        case IT_COOKED_MEAT: return 25;
        default: return 0;
    }
}

void useHeldOnCreature(NPC& target, glm::vec3 eye, const std::function<void(NpcId)>& openEditor) {
    if (!g_inventory || g_inventory->selected < 0 || g_inventory->selected >= Inventory::SLOTS) return;
    // A copy on purpose: consumeSelected changes the live slot while a handler may still be using
    // these values.
    const HotbarSlot held = g_inventory->slots[g_inventory->selected];
    // Saved before the wand's hook runs, because the reference may no longer lead to the same
    // creature afterwards.
    const NpcId id = target.id;
    if (wand(target, held, openEditor)) return;
    // A mod told of the wand may have changed the creature list.
    NPC* t = g_npcs ? g_npcs->find(id) : &target;
    if (!t) return;
    if (feedHorse(*t, held) || saddle(*t, held) || pet(*t, held) || pickpocket(*t, held) || rubberChicken(*t, held) ||
        spyglass(*t, held, eye))
        return;
    tame(*t, held);
}
