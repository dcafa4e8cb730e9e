/*
 * Carries out a left press on a block: a ray picks the cell, permission is settled once, and then
 * tilling, a ripe crop or the cinema camera ends the press early, or the general break runs. The
 * ore and tree gates come before the general break changes anything; drops, counters, achievements
 * and experience follow the edit. Because permission is settled at the start, the edits here
 * switch off playerEdit's own protection check. The player, bag, hotbar and world are reached
 * through globals; without a world or hotbar nothing happens, and a missing player or bag skips
 * its share of the rewards.
 */
#include "input/break_block.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "guilds/home_claim.h"
#include "guilds/home_data.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "environment/sound/sound_manager.h"
#include "input/interact_steps.h"
#include "input/privileges.h"
#include "edit/world_edit.h"
#include "items/achievements.h"
#include "items/equipment.h"
#include "items/game_stats.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "npc/npc_services.h"
#include "world/crop_timers.h"
#include "world/world.h"

// Each row gives the block, the Mining level and the pickaxe tier. Rows may stand in any order,
// but ORE_REQ_COUNT has to match them: too few rows leave zero-filled entries that findReq still
// scans. Iron ore, for example, needs level 10 and tier 1.
const BreakReq ORE_REQS[ORE_REQ_COUNT] = {
    {B_COAL_ORE, 1, 0},          {B_COPPER_ORE, 1, 0},    {B_IRON_ORE, 10, 1},       {B_GOLD_ORE, 50, 2},
    {B_MITHRIL_ORE, 250, 2},     {B_ADAMANTITE_ORE, 700, 3}, {B_RUNITE_ORE, 1500, 4}, {B_TOPAZ_ORE, 100, 4},
    {B_AMETHYST_ORE, 200, 4},    {B_OPAL_ORE, 350, 4},    {B_EMERALD_ORE, 500, 4},   {B_SAPPHIRE_ORE, 800, 5},
    {B_RUBY_ORE, 1200, 5},       {B_DIAMOND_ORE, 2000, 6}, {B_OBSIDIAN, 400, 3},
};

// The same layout for Woodcutting and axes. The lookup matches the exact block, so each mossy or
// top variant needs a row of its own; a log without one breaks with no gate.
const BreakReq TREE_REQS[TREE_REQ_COUNT] = {
    {B_WOOD, 1, 0},               {B_FIR_WOOD, 1, 0},         {B_DEAD_LOG, 1, 0},
    {B_MOSSY_LOG, 1, 0},          {B_MOSSY_WOOD, 1, 0},       {B_WOOD_TOP, 1, 0},
    {B_BIRCH_LOG, 5, 1},          {B_SPRUCE_LOG, 5, 1},       {B_MOSSY_SPRUCE_LOG, 5, 1},
    {B_PALM_LOG, 10, 1},          {B_MOSSY_PALM_WOOD, 10, 1}, {B_CHERRY_LOG, 30, 2},
    {B_MAPLE_LOG, 50, 2},         {B_DARK_OAK_LOG, 75, 2},    {B_MOSSY_DARK_WOOD, 75, 2},
    {B_REDWOOD_LOG, 150, 3},      {B_MOSSY_REDWOOD, 150, 3},  {B_WILLOW_LOG, 200, 3},
    {B_MOSSY_WILLOW, 200, 3},     {B_DARK_WILLOW_LOG, 250, 3}, {B_CLUSTER_LOG, 400, 4},
    {B_MOSSY_DEAD_WOOD, 100, 2},  {B_MAGIC_LOG, 800, 5},      {B_MOSSY_MAGIC_WOOD, 800, 5},
    {B_MAGIC_WOOD_TOP, 800, 5},
};

// The first range test keeps the array index valid. KINDS relies on the 26 blocks from B_ANT_EGG
// to B_SQUIRREL_EGG being consecutive: block 231 is index 6 and gives kind 3. A block inserted
// among them would shift the kinds after it.
int eggHatchKind(BlockType b) {
    if (b < B_ANT_EGG || b > B_SEAL_EGG) return -1;
    if (b <= B_SQUIRREL_EGG) {
        // 225-250 in block order.
        static const int KINDS[26] = {10, 11, 12, 13, 14, 15, 3,  16, 17, 18, 5, 19, 20,
                                      21, 22, 23, 24, 25, 7,  26, 27, 28, 29, 1, 30, 31};
        return KINDS[b - B_ANT_EGG];
    }
    switch (b) {
        case B_MANTA_RAY_EGG: return 33;
        case B_STINGRAY_EGG: return 34;
        case B_SNAIL_EGG: return 35;
        case B_STARFISH_EGG: return 36;
        case B_PENGUIN_EGG: return 38;
        case B_SEAL_EGG: return 39;
        default: return -1;  // the Sunfish Egg and the values in between
    }
}

// Blocks without a case return amount 0, which breakBlockRoad does not award, so the MINING beside
// it has no effect. A block added to the gate tables also needs a case here if it is to pay
// experience.
BreakXP breakXP(BlockType b) {
    switch (b) {
        case B_STONE: return {MINING, 4};
        case B_GRAVEL: return {MINING, 2};
        case B_COAL_ORE: return {MINING, 10};
        case B_COPPER_ORE: return {MINING, 18};
        case B_IRON_ORE: return {MINING, 35};
        case B_GOLD_ORE: return {MINING, 65};
        case B_TOPAZ_ORE: return {MINING, 80};
        case B_AMETHYST_ORE: return {MINING, 100};
        case B_MITHRIL_ORE: return {MINING, 120};
        case B_OPAL_ORE: return {MINING, 150};
        case B_OBSIDIAN: return {MINING, 180};
        case B_EMERALD_ORE: return {MINING, 200};
        case B_ADAMANTITE_ORE: return {MINING, 250};
        case B_SAPPHIRE_ORE: return {MINING, 300};
        case B_RUBY_ORE: return {MINING, 450};
        case B_RUNITE_ORE: return {MINING, 500};
        case B_DIAMOND_ORE: return {MINING, 750};
        case B_WOOD: case B_FIR_WOOD: case B_DEAD_LOG: case B_MOSSY_LOG: case B_MOSSY_WOOD:
        case B_MOSSY_DEAD_WOOD: case B_WOOD_TOP: return {WOODCUTTING, 8};
        case B_SPRUCE_LOG: case B_BIRCH_LOG: case B_PALM_LOG: case B_MOSSY_PALM_WOOD:
        case B_MOSSY_SPRUCE_LOG: return {WOODCUTTING, 25};
        case B_CHERRY_LOG: return {WOODCUTTING, 50};
        case B_MAPLE_LOG: return {WOODCUTTING, 70};
        case B_DARK_OAK_LOG: case B_MOSSY_DARK_WOOD: return {WOODCUTTING, 90};
        case B_REDWOOD_LOG: case B_MOSSY_REDWOOD: return {WOODCUTTING, 150};
        case B_WILLOW_LOG: case B_MOSSY_WILLOW: return {WOODCUTTING, 175};
        case B_DARK_WILLOW_LOG: return {WOODCUTTING, 200};
        case B_CLUSTER_LOG: return {WOODCUTTING, 350};
        case B_MAGIC_LOG: case B_MOSSY_MAGIC_WOOD: case B_MAGIC_WOOD_TOP: return {WOODCUTTING, 600};
        default: return {MINING, 0};
    }
}

bool isLeafBlock(BlockType b) {
    switch (b) {
        case B_LEAVES: case B_SPRUCE_LEAVES: case B_FIR_LEAVES: case B_BIRCH_LEAVES: case B_CHERRY_LEAVES:
        case B_MAPLE_LEAVES: case B_PALM_LEAVES: case B_REDWOOD_LEAVES: case B_WILLOW_LEAVES:
        case B_MAGIC_LEAVES: case B_DEAD_LEAVES: case B_OAK_LEAVES: case B_JUNGLE_LEAVES: case B_APPLE_LEAVES:
        case B_MOSSY_OAK_LEAVES: case B_DARK_WILLOW_LEAVES: case B_CLUSTER_LEAVES: return true;
        default: return false;
    }
}

// Relies on the gem ores lying together in the block numbering; a block placed inside this range
// would gain the double-gem roll as well.
bool isGemOre(BlockType b) { return b >= B_DIAMOND_ORE && b <= B_TOPAZ_ORE; }

// Other growth stages take the general break and are collected as blocks. harvest treats whatever
// is neither wheat nor carrot as a potato, so a crop added here needs a branch there too.
bool isRipeCrop(BlockType b) { return b == B_WHEAT_S3 || b == B_CARROT_S2 || b == B_POTATO_S2; }

// Having no matching tool and having one of tier 0 both give 0, so a requirement of tier 0 passes
// bare-handed. The tool need not be in hand: a tier 2 pickaxe in the bag and a tier 4 one worn
// give 4.
int bestToolTier(ItemCategory category) {
    int best = 0;
    auto consider = [&](const ItemInstance& it) {
        if (it.item == IT_NONE || it.count <= 0) return;
        const ItemDef& d = itemDef(it.item);
        if (d.category == category && d.tier > best) best = d.tier;
    };
    // The worn items and the bag's items (the character screen lists the
    // bag); the hotbar does not count.
    if (g_playerInv)
        for (const BagSlot& s : g_playerInv->bag)
            if (!s.empty()) consider(ItemInstance{s.item, s.count});
    if (g_equipment)
        for (const ItemInstance& it : g_equipment->slots) consider(it);
    return best;
}

namespace {

// Null means the block has no gate in this table, not that the break is refused.
const BreakReq* findReq(const BreakReq* table, int n, BlockType b) {
    for (int i = 0; i < n; ++i)
        if (table[i].block == b) return &table[i];
    return nullptr;
}

// True when the gate lets the break go on; otherwise it said why.
bool passGate(const BreakReq& req, SkillID skill, ItemCategory tool, const char* levelFmt, const char* tierFmt,
              const float levelColour[3], const float tierColour[3]) {
    // Without a player the level counts as 0, which fails each row of both tables, since their
    // lowest level is 1.
    const int level = g_player ? g_player->level[skill] : 0;
    char buf[128];
    // The level is tested before the tool, so a player short of both sees only the level notice.
    if (req.level > level) {
        // levelFmt takes two ints, the needed level and then the player's own; tierFmt below takes
        // one string. Iron ore at Mining 5 reports level 10 needed and 5 held.
        std::snprintf(buf, sizeof buf, levelFmt, req.level, level);
        notifyFront(buf, 3.0f, levelColour[0], levelColour[1], levelColour[2]);
        return false;
    }
    if (bestToolTier(tool) < req.tier) {
        std::snprintf(buf, sizeof buf, tierFmt, TIER_NAMES[req.tier]);
        notifyFront(buf, 3.0f, tierColour[0], tierColour[1], tierColour[2]);
        return false;
    }
    return true;
}

// Hotbar first, then the bag; without a bag what does not fit is lost.
void collect(BlockType b, int count) { addBlockHotbarThenBag(g_inventory, g_playerInv, b, count); }

// A slot of a storage block: blocks to the hotbar, then the bag; items to the bag.
void collectSlot(const ChestSlot& s) {
    if (s.count <= 0) return;
    // A slot that names a block is paid as that block; its item counts only when the block is Air.
    if (s.block != B_AIR) collect(s.block, s.count);
    else if (s.item != IT_NONE && g_playerInv) g_playerInv->addItemRemainder(s.item, s.count);
}

// What a chest, a furnace or a cauldron held comes with it: the edit road
// drops the block's record with the block.
void collectContents(World& world, glm::ivec3 c) {
    // The contents are copied out under each lock and handed over after the last one is released,
    // so the hotbar and bag code does not run while a world mutex is held.
    std::vector<ChestSlot> slots;
    {
        std::lock_guard<std::mutex> lk(world.chestMutex);
        if (const auto it = world.chests.find(c); it != world.chests.end())
            slots.insert(slots.end(), it->second.begin(), it->second.end());
    }
    {
        std::lock_guard<std::mutex> lk(world.furnaceMutex);
        if (const auto it = world.furnaces.find(c); it != world.furnaces.end())
            slots.insert(slots.end(), {it->second.input, it->second.fuel, it->second.output});
    }
    {
        std::lock_guard<std::mutex> lk(world.cauldronMutex);
        // Herbs are stored as plain numbers, so the range is checked before the cast to ItemType;
        // each valid one becomes a slot with a count of 1.
        if (const auto it = world.cauldrons.find(c); it != world.cauldrons.end())
            for (int32_t herb : {it->second.herb1, it->second.herb2})
                if (herb > 0 && herb < ITEM_TYPE_COUNT) slots.push_back(ChestSlot{B_AIR, 1, static_cast<ItemType>(herb)});
    }
    for (const ChestSlot& s : slots) collectSlot(s);
}

void harvest(World& world, glm::ivec3 c, BlockType b) {
    const InteractHooks& h = g_interactHooks;
    // Peers and mods see the crop go like any block; the harvest event follows.
    EditOptions opt;
    // breakBlockRoad settled permission before calling.
    opt.checkProtection = false;
    playerEdit(world, c, B_AIR, opt);
    h.soundBlockBreak();
    // The cell no longer holds a crop, so its timer entry goes too.
    g_cropTimers.erase(c);
    if (g_playerInv) {
        // One or two: a draw of 6 gives 1 + 0 = 1, a draw of 7 gives 1 + 1 = 2. For wheat this is
        // the number of seeds; for the other crops it is the produce, with a single seed item
        // added.
        const int n = 1 + interactRand() % 2;
        if (b == B_WHEAT_S3) {
            g_playerInv->addItem(IT_WHEAT_SEEDS, n);
        } else if (b == B_CARROT_S2) {
            g_playerInv->addItem(IT_CARROT, n);
            g_playerInv->addItem(IT_CARROT_SEEDS, 1);
        } else {
            g_playerInv->addItem(IT_POTATO, n);
            g_playerInv->addItem(IT_POTATO_SEEDS, 1);
        }
    }
    if (g_player) g_player->addXP(HORTICULTURE, 40);
    h.modCropHarvest(c.x, c.y, c.z, b);
    ++g_cropHarvests;
    if (g_cropHarvests == 1) unlockAchievement(6);
    // From the 50th harvest on, this unlock is requested again at each harvest. The block and ore
    // thresholds below work the same way.
    if (g_cropHarvests >= 50) unlockAchievement(7);
}

// Who may break a Home Deed: its owner or a privileged player; a deed that
// claims no home follows the build groups like any block.
bool mayBreakDeed(glm::ivec3 c) {
    if (deedOwnerAt(c).empty()) return localPlayerMayBuild(c);
    return !deedRefuses(c, g_localUsername, privileged());
}

// Ores without an index return before anything is counted. The index ties an ore to its threshold
// below: the 25th diamond ore brings oreCounts[3] to 25 and requests achievement 33. Mithril,
// adamantite and runite are counted but have no threshold here.
void countOre(BlockType b) {
    int idx = -1;
    switch (b) {
        case B_COAL_ORE: idx = 0; break;
        case B_IRON_ORE: idx = 1; break;
        case B_GOLD_ORE: idx = 2; break;
        case B_DIAMOND_ORE: idx = 3; break;
        case B_MITHRIL_ORE: idx = 4; break;
        case B_ADAMANTITE_ORE: idx = 5; break;
        case B_RUNITE_ORE: idx = 6; break;
        default: return;
    }
    ++g_stats.oreCounts[idx];
    if (g_stats.oreCounts[0] >= 100) unlockAchievement(30);
    if (g_stats.oreCounts[1] >= 100) unlockAchievement(31);
    if (g_stats.oreCounts[2] >= 50) unlockAchievement(32);
    if (g_stats.oreCounts[3] >= 25) unlockAchievement(33);
}

void startleBird(glm::ivec3 c) {
    // Two draws decide the outcome: about one leaf in three releases a bird, and about one bird in
    // four is a crow. With even draws that is 1 in 12 leaves for a crow and 1 in 4 for a coloured
    // bird.
    if (interactRand() % 3 != 0) return;
    const glm::vec3 at(c.x + 0.5f, c.y + 1.2f, c.z + 0.5f);
    uint32_t bird = 0;
    if ((interactRand() & 3) == 0) {
        bird = g_interactSteps.spawnMob(at, 19, 0.15f, 0.13f, 0.18f);  // a crow
    } else {
        const float r = 0.5f + (interactRand() % 50) * 0.01f;
        const float g = 0.55f + (interactRand() % 40) * 0.01f;
        const float bl = 0.4f + (interactRand() % 60) * 0.01f;
        bird = g_interactSteps.spawnMob(at, 15, r, g, bl);
    }
    // A refused bird startles nobody.
    if (bird == 0 || !g_npcs || !g_camera) return;
    // The direction is flat, from the camera towards the block's centre, so the bird is sent away
    // from the player.
    glm::vec3 d(c.x + 0.5f - g_camera->position.x, 0.0f, c.z + 0.5f - g_camera->position.z);
    const float len2 = d.x * d.x + d.z * d.z;
    // With the camera almost straight above or below the block the length is near zero; skipping
    // the division avoids dividing by it.
    if (len2 > 0.0001f) d /= std::sqrt(len2);
    // The target lies 10 blocks beyond the bird: with the camera at x 0.5 and the bird at x 3.5 on
    // the same z, it is x 13.5.
    startleNpc(*g_npcs, bird, at + 10.0f * d, 6.0f);
}

}  // namespace

void breakBlockRoad(glm::vec3 eye, glm::vec3 dir) {
    if (!g_world || !g_inventory) return;
    World& world = *g_world;
    const InteractHooks& h = g_interactHooks;

    const RaycastHit hit = world.raycast(eye, dir, 6.0f);
    if (!hit.hit) return;
    const glm::ivec3 c = hit.block;
    const BlockType b = world.getBlock(c.x, c.y, c.z);
    // Water ends the press with no notice and no change.
    if (b == B_WATER || b == B_SWAMP_WATER) return;

    // A Home Deed is judged by mayBreakDeed instead of the build groups alone, so this choice must
    // come before the protection notice.
    const bool allowed = b == B_HOME_DEED ? mayBreakDeed(c) : localPlayerMayBuild(c);
    if (!allowed) {
        notifyProtected(false);
        return;
    }

    const HotbarSlot& held = g_inventory->slots[g_inventory->selected];
    // The hoe must be the selected hotbar item, unlike pickaxes and axes, which bestToolTier looks
    // for among the bag and worn items. Tilling returns here, so it collects nothing and does not
    // count as a broken block.
    if (!held.empty() && held.item == IT_HOE && (b == B_DIRT || b == B_GRASS)) {
        EditOptions opt;
        opt.checkProtection = false;
        playerEdit(world, c, B_FARM_LAND, opt);
        SoundManager::get()->playBlockPlace();
        if (g_player) g_player->addXP(HORTICULTURE, 5);
        return;
    }
    // Ripe crops leave before the general break, which would otherwise collect the crop block
    // itself and add to blocksBroken.
    if (isRipeCrop(b)) {
        harvest(world, c, b);
        return;
    }
    // The camera comes back as a block, with no counters or experience.
    if (b == B_CINEMA_CAMERA) {
        EditOptions opt;
        opt.checkProtection = false;
        playerEdit(world, c, B_AIR, opt);
        collect(B_CINEMA_CAMERA, 1);
        return;
    }

    static const float MINE_LEVEL_RGB[3] = {1.0f, 0.3f, 0.3f}, MINE_TIER_RGB[3] = {1.0f, 0.5f, 0.1f};
    static const float WOOD_LEVEL_RGB[3] = {0.4f, 0.85f, 0.3f}, WOOD_TIER_RGB[3] = {0.6f, 0.8f, 0.2f};
    if (const BreakReq* r = findReq(ORE_REQS, ORE_REQ_COUNT, b))
        if (!passGate(*r, MINING, CAT_PICKAXE, "Requires Mining level %d  (you: %d)",
                      "Requires a %s Pickaxe (or better)", MINE_LEVEL_RGB, MINE_TIER_RGB))
            return;
    if (const BreakReq* r = findReq(TREE_REQS, TREE_REQ_COUNT, b))
        if (!passGate(*r, WOODCUTTING, CAT_AXE, "Requires Woodcutting level %d  (you: %d)",
                      "Requires a %s Axe (or better)", WOOD_LEVEL_RGB, WOOD_TIER_RGB))
            return;

    EditOptions opt;
    opt.checkProtection = false;
    // Must run before the edit, as afterwards no record is left to read.
    if (kindCarriesRecord(b)) collectContents(world, c);
    playerEdit(world, c, B_AIR, opt);
    h.soundBlockBreak();

    bool hatched = false;
    // The cell is already Air here, so the creature appears in the emptied space. An egg with kind
    // -1 spawns nothing and is collected like any block.
    if (b >= B_ANT_EGG && b <= B_SEAL_EGG) {
        const int kind = eggHatchKind(b);
        // A refused creature leaves the egg to be collected.
        if (kind >= 0 && g_interactSteps.spawnMob(glm::vec3(c.x + 0.5f, c.y + 0.1f, c.z + 0.5f), kind, 1.0f, 1.0f, 1.0f) != 0) {
            notifyFront("The egg hatched!", 2.5f, 1.0f, 0.85f, 0.3f);
            hatched = true;
        }
    } else if (b == B_HOME_DEED) {
        // A joined player's home is the host's to remove.
        if (!Network::get().isJoined())
            if (auto notice = unclaimHomeAt(GroupPerms::get(), c))
                notifyFront(notice->text, notice->seconds, notice->r, notice->g, notice->b);
    } else if (b == B_TRADE_POST) {
        h.removeTradePost(c);
        notifyBack("Trade Post removed.", 3.0f, 1.0f, 0.6f, 0.2f);
    }

    ++g_stats.blocksBroken;
    if (g_stats.blocksBroken >= 1000) unlockAchievement(26);
    if (g_stats.blocksBroken >= 10000) unlockAchievement(27);
    countOre(b);

    // A hatched egg became the creature; it is not collected as well.
    if (!hatched) collect(b, 1);

    if (g_player && isGemOre(b)) {
        const int tier = bestToolTier(CAT_PICKAXE);
        // Below tier 4 the base is 0 and the roll is skipped, so the Mining level alone never
        // doubles a gem.
        const float base = tier >= 6 ? 0.5f : tier == 5 ? 0.3f : tier == 4 ? 0.15f : 0.0f;
        if (base > 0.0f) {
            // Each 1000 Mining levels add one percentage point: tier 5 at level 1000 gives 0.3 +
            // 0.01 = 0.31, so draws 0 to 309 out of 1000 win. The extra gem adds no experience and
            // no count.
            const float chance = base + g_player->level[MINING] * 0.00001f;
            if (interactRand() % 1000 < static_cast<int>(chance * 1000)) {
                collect(b, 1);
                notifyFront("Double gem!", 2.0f, 1.0f, 0.85f, 0.1f);
            }
        }
    }
    // Paid after the gem roll, so a level gained from this block does not affect its own roll.
    if (g_player) {
        const BreakXP xp = breakXP(b);
        if (xp.amount > 0) g_player->addXP(xp.skill, xp.amount);
    }
    if (isLeafBlock(b)) startleBird(c);
}
