// The context menu's actions on animals and the caged dragon.
#include <algorithm>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "npc/companions/make_companion.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "world/world.h"

namespace {

// Despite the name it does not look at the kind, so it finds the dragon and villagers as well.
NPC* liveAnimal(NpcId id) { return g_npcs && id != NO_NPC ? g_npcs->find(id) : nullptr; }

// The point 0.4 above the scaled height of the kind, where npcAttack also places its damage
// numbers.
glm::vec3 overHead(const NPC& n) {
    const MobDesc& d = mobDesc(n.kind);
    return n.pos + glm::vec3(0.0f, 0.4f + d.height * d.scale, 0.0f);
}

// A power already known is not added twice, and with MAX_PET_POWERS in the list the new one is
// dropped without a word.
void learn(NPC& n, PetPower p) {
    if (std::find(n.powers.begin(), n.powers.end(), p) == n.powers.end() &&
        static_cast<int>(n.powers.size()) < MAX_PET_POWERS)
        n.powers.push_back(p);
}

// Depends on the gem ids standing in one unbroken run from ruby to comet gem; an id added inside
// that run counts as a gem at once.
bool isGemItem(int item) { return item >= IT_RUBY && item <= IT_COMET_GEM; }

}  // namespace

// Nothing is used up unless the active slot holds food or a gem. The item then has its own effect
// on the animal, one piece is consumed and the bond grows, 10 for a gem, 20 for a carrot and 30
// for a mushroom. The item number is copied first, because consuming may change the slot it came
// from.
void npcFeed(NpcId id) {
    NPC* n = liveAnimal(id);
    if (!n || !g_inventory) return;
    const HotbarSlot& slot = g_inventory->slots[g_inventory->selected];
    const int item = slot.item;
    if (slot.count <= 0 || !(item == IT_CARROT || item == IT_MUSHROOM || isGemItem(item))) return;
    float gain = 10.0f;
    switch (item) {
        case IT_CARROT: gain = 20.0f; break;
        case IT_MUSHROOM:
            // Heals 15 percent of the maximum without passing it: at 36 of 40 hp the 6 points
            // would make 42, so it stops at 40.
            n->hp = std::min(n->maxHp, n->hp + 0.15f * n->maxHp);
            gain = 30.0f;
            break;
        case IT_RUBY:
            n->damage += 4.0f;
            learn(*n, PP_GROWL);
            break;
        case IT_EMERALD:
            // Raises the maximum by a tenth and then heals fully, so 40 becomes 44 of 44. The
            // order matters, as hp takes the new maximum.
            n->maxHp *= 1.1f;
            n->hp = n->maxHp;
            break;
        case IT_SAPPHIRE:
            n->companionLevel = std::min(n->companionLevel + 1, MAX_COMPANION_LEVEL);
            learn(*n, PP_SING);
            break;
        case IT_AMETHYST:
            n->companionXp += 50;
            n->companionLevel = std::min(n->companionLevel + 1, MAX_COMPANION_LEVEL);
            break;
        case IT_DIAMOND:
            n->damage += 6.0f;
            learn(*n, PP_POUNCE);
            break;
        default: break;  // COMET GEM: the tameness alone
    }
    if (isGemItem(item) && n->isCompanion) {
        // A companion carries its gem in its storage, where the level-up
        // looks for it: the new gem takes the old one's slot, else a free one.
        ShopSlot* slot = nullptr;
        // The whole storage is searched for an old gem before a free slot is considered, so an
        // empty slot in front of the gem does not lead to a second one. With neither found the
        // storage stays as it is.
        for (ShopSlot& s : n->storage)
            if (!slot && s.block == 0 && isGemItem(s.item)) slot = &s;
        for (ShopSlot& s : n->storage)
            if (!slot && s.empty()) slot = &s;
        if (slot) *slot = ShopSlot{0, static_cast<uint8_t>(item), 1};
        // Has to follow the storage change, since the level-up reads the gem from there.
        NPCManager::applyLevelUp(*n);
        n->gem = static_cast<uint8_t>(item);
    }
    g_inventory->consumeSelected();
    n->bond = std::min(n->bond + gain, 100.0f);
    g_npcs->spawnDmgNumber(overHead(*n), 0.0f);
    // The bond was capped just above, so a carrot at 85 gives 100 and not 105, and the animal
    // joins the player. One that is a companion already skips this.
    if (n->bond >= 100.0f && !n->isCompanion) {
        makePlayerCompanion(*n);
        g_npcs->spawnDmgNumber(overHead(*n), -999.0f);
    }
}

// A wild animal becomes a companion first and therefore needs one of the five active places. A
// companion skips that test, since putting it away only frees a place.
void npcCaptureToDisk(NpcId id) {
    NPC* n = liveAnimal(id);
    if (!n) return;
    if (!n->isCompanion) {
        if (activeCompanionCount(g_npcs->npcs) >= 5) {
            notifyFront("Companion disk full! Store an active companion first.", 3.0f, 1.0f, 0.5f, 0.3f);
            return;
        }
        makePlayerCompanion(*n);
    }
    n->onDisk = true;
    n->state = Idle;
    const std::string kind = mobDesc(n->kind).name;
    // Gives a nameless animal the name of its kind for good, while the notice names the kind in
    // either case.
    if (n->name.empty()) n->name = kind;
    notifyFront(kind + " captured to disk!", 3.0f, 0.4f, 1.0f, 0.6f);
}

void npcReleaseFromDisk(NpcId id) {
    NPC* n = liveAnimal(id);
    if (!n) return;
    // Animals on the disk are not counted, so this one does not stand in its own way: with four
    // others out it may leave, with five it may not.
    if (activeCompanionCount(g_npcs->npcs) >= 5) {
        notifyFront("Too many active companions! Store one first.", 3.0f, 1.0f, 0.5f, 0.3f);
        return;
    }
    n->onDisk = false;
    n->state = Follow;
    if (g_camera) {
        n->pos = g_camera->position + 2.0f * g_camera->front;
        // The position was written directly, so the manager has to be told of the move. Without a
        // camera the animal reappears where it was stored.
        g_npcs->noteMoved(*n);
    }
    notifyFront(npcDisplayName(*n) + " released!", 2.0f, 0.4f, 0.8f, 1.0f);
}

void npcStorage(NpcId id) {
    if (!liveAnimal(id)) return;
    g_companionPanelOpen = true;
    g_companionPanelTarget = id;
    // The panel is given the position in the list besides the id; that position holds only until
    // the list changes.
    for (size_t i = 0; i < g_npcs->npcs.size(); ++i)
        if (g_npcs->npcs[i].id == id) g_companionPanelIdx = static_cast<int>(i);
    if (g_playerInv) g_playerInv->open = true;
    updateCursorMode();
}

// The fight runs on copies. Both animals are copied into the battle globals, so the name and moves
// filled in below never reach the animal in the world, and the id of the player's own one is kept
// beside its copy. The first living companion of the local player that is off the disk is sent, in
// list order.
void npcWildBattle(NpcId id) {
    NPC* n = liveAnimal(id);
    if (!n) return;
    const NPC* mine = nullptr;
    for (const NPC& c : g_npcs->npcs)
        if (c.isCompanion && c.owner == 0 && !c.dead && !c.onDisk) {
            mine = &c;
            break;
        }
    if (!mine) {
        notifyFront("Your companion is unavailable for battle!", 3.0f, 1.0f, 0.6f, 0.2f);
        return;
    }
    g_battleEnemyAnimalNPC = *n;
    NPC& enemy = g_battleEnemyAnimalNPC;
    if (enemy.name.empty()) enemy.name = mobDesc(enemy.kind).name;
    // Only an animal without powers is given some, by level: level 9 gets Tackle, Pounce and
    // Growl, and from level 12 Tail Swipe comes on top.
    if (enemy.powers.empty()) {
        enemy.powers.push_back(PP_TACKLE);
        if (enemy.level > 3) enemy.powers.push_back(PP_POUNCE);
        if (enemy.level > 7) enemy.powers.push_back(PP_GROWL);
        if (enemy.level > 11) enemy.powers.push_back(PP_TAILSWIPE);
    }
    g_battlePlayerAnimalNPC = *mine;
    g_battleCompanionId = mine->id;
    g_battleUseAnimalNPCs = true;
    g_petBattlePlayer = 0;
    g_petBattleEnemy = 0;
    g_petBattleOpen = true;
    g_battlePhase = 0;
    g_battleAnimTimer = 0.0f;
    g_battleLog = "Wild battle! Choose a move!";
    g_battlePlayerWon = false;
    g_battleChosenMove = 0;
    updateCursorMode();
}

void npcFreeDragon(NpcId id) {
    NPC* n = liveAnimal(id);
    if (!n || !g_world) return;
    // Rounding down instead of cutting off keeps the cell right at negative coordinates. The
    // search covers 9 x 8 x 9 cells, four to each side and seven upward, and a single bar ends all
    // three loops.
    const glm::ivec3 c(glm::floor(n->cagePos));
    bool bars = false;
    for (int x = c.x - 4; x <= c.x + 4 && !bars; ++x)
        for (int y = c.y; y <= c.y + 7 && !bars; ++y)
            for (int z = c.z - 4; z <= c.z + 4 && !bars; ++z)
                if (g_world->getBlock(x, y, z) == B_IRON_BARS) bars = true;
    if (bars) {
        pushSpeechLine(*n, "The cage bars still hold. Break every bar to free me.");
        openDialogueOn(id);
        return;
    }
    // Read before anything changes: when the dialogue already points at an NPC that still exists,
    // its panel state is not reset below.
    const bool dialogueSet = liveAnimal(g_dialogueNPC) != nullptr;
    n->captive = false;
    makePlayerCompanion(*n);
    // Set after makePlayerCompanion, and it replaces the whole list, so the dragon starts with
    // Tackle alone.
    n->powers = {PP_TACKLE};
    n->dialogueLines = {"At last... free! The sky is mine again!", "I pledge my flame to your cause, small champion.",
                        "Lead on \xe2\x80\x94 together we shall shake the heavens."};
    if (!dialogueSet) openDialogueOn(id);
}

void npcReaction(NpcId id, int code) {
    NPC* n = liveAnimal(id);
    if (!n) return;
    n->companionReaction = code;
    // The remainder is 0, 1 or 2 for a draw that is not negative, which makes the reaction last
    // 0.5, 1.5 or 2.5 seconds.
    n->companionReactionTimer = 0.5f + static_cast<float>(interactRand() % 3);
}
