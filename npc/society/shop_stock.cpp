// What a shopkeeper sells: fixed lists by rank tier, with more for herders
// and raptor hunters. The stock does not depend on where the keeper stands,
// so two keepers of the same tier and role sell the same at the same prices.
#include <iterator>
#include <span>
#include <type_traits>

#include "npc/npc_manager.h"
#include "npc/society/society.h"
#include "world/block_type.h"
#include "world/item_type.h"

namespace {

struct ShopBEntry {
    BlockType block;
    int32_t price;
};
struct ShopIEntry {
    ItemType item;
    int32_t price;
};
struct StockList {
    std::span<const ShopBEntry> blocks;
    std::span<const ShopIEntry> items;
};

// Every slot stocked here is unlimited: purchases lower a count only while it is 99 or less.
constexpr int32_t UNLIMITED = 999;

constexpr ShopBEntry TIER1_BLOCKS[] = {{B_TORCH, 2},          {B_WOOD, 3},  {B_OAK_PLANKS, 5}, {B_CRAFTING_TABLE, 20},
                                       {B_APPLE, 4},          {B_CHEST, 15}, {B_LADDER, 3},    {B_GLASS, 8}};
constexpr ShopIEntry TIER1_ITEMS[] = {
    {IT_COIN, 1},          {IT_STONE_SWORD, 30}, {IT_STONE_PICKAXE, 25}, {IT_STONE_AXE, 25},
    {IT_STONE_SHOVEL, 20}, {IT_FISHING_ROD, 25}, {IT_HOE, 20},           {IT_WHEAT_SEEDS, 3},
    {IT_CARROT_SEEDS, 4},  {IT_POTATO_SEEDS, 5}, {IT_RAW_FISH, 6},       {IT_COOKED_FISH, 14}};

constexpr ShopBEntry TIER2_BLOCKS[] = {{B_GLASS, 8},   {B_COBBLESTONE, 2},    {B_IRON_ORE, 15}, {B_CHEST, 12},
                                       {B_PUMPKIN, 25}, {B_MARBLE_WHITE, 18}, {B_BRICKS, 12}};
constexpr ShopIEntry TIER2_ITEMS[] = {{IT_IRON_SWORD, 80},   {IT_IRON_PICKAXE, 60},     {IT_IRON_AXE, 60},
                                      {IT_IRON_SHOVEL, 50},  {IT_IRON_HELMET, 100},     {IT_IRON_CHESTPLATE, 150},
                                      {IT_GOLD_INGOT, 40}};

constexpr ShopBEntry TIER3_BLOCKS[] = {{B_GOLD_ORE, 40}, {B_MITHRIL_ORE, 120},    {B_OBSIDIAN, 50},
                                       {B_TNT, 75},      {B_SKYLAND_STONE, 150}, {B_LAVA_ROCK, 60}};
constexpr ShopIEntry TIER3_ITEMS[] = {{IT_GOLD_SWORD, 250},     {IT_GOLD_PICKAXE, 200}, {IT_RANGED_POTION, 150},
                                      {IT_REFLECT_POTION, 180}, {IT_STRENGTH_POTION, 120}, {IT_RUBY, 150},
                                      {IT_EMERALD, 150}};

constexpr ShopBEntry TIER4_BLOCKS[] = {
    {B_DIAMOND_ORE, 1000}, {B_GRAND_EXCHANGE, 5000}, {B_RUNITE_BLOCK, 2500}, {B_SATELLITE_RECEIVER, 10000}};
constexpr ShopIEntry TIER4_ITEMS[] = {{IT_MITHRIL_SWORD, 1200}, {IT_MITHRIL_PICKAXE, 1000}, {IT_MAGIC_WAND, 2500},
                                      {IT_RUNITE_SWORD, 3500},  {IT_DRAGON_HIDE, 800}};

constexpr ShopBEntry HERDER_BLOCKS[] = {{B_MUSHROOM_BROWN, 5}, {B_MUSHROOM_RED, 7}, {B_FLOWER_RED, 2},
                                        {B_FERN, 2},           {B_APPLE, 3},        {B_PUMPKIN, 10}};
constexpr ShopIEntry HERDER_ITEMS[] = {{IT_REGEN_POTION, 50}, {IT_SNAKEWEED_HERB, 15}, {IT_SUNBLOOM_HERB, 20}};

constexpr ShopBEntry HUNTER_BLOCKS[] = {{B_IRON_ORE, 20}};
constexpr ShopIEntry HUNTER_ITEMS[] = {{IT_IRON_SWORD, 55},   {IT_IRON_PICKAXE, 50},    {IT_IRON_HELMET, 45},
                                       {IT_IRON_CHESTPLATE, 80}, {IT_STRENGTH_POTION, 40}, {IT_SPEED_POTION, 35},
                                       {IT_RUBY, 100},        {IT_EMERALD, 100}};

constexpr StockList TIER_LISTS[4] = {{TIER1_BLOCKS, TIER1_ITEMS},
                                     {TIER2_BLOCKS, TIER2_ITEMS},
                                     {TIER3_BLOCKS, TIER3_ITEMS},
                                     {TIER4_BLOCKS, TIER4_ITEMS}};
constexpr StockList HERDER_LIST{HERDER_BLOCKS, HERDER_ITEMS};
constexpr StockList HUNTER_LIST{HUNTER_BLOCKS, HUNTER_ITEMS};

constexpr NPCRole STOCK_HERDER = 1, STOCK_RAPTOR_HUNTER = 2, STOCK_MERCHANT = 11;
constexpr int SLOTS = static_cast<int>(std::extent_v<decltype(NPC::shop)>);

bool inUse(const ShopSlot& s) { return s.count > 0 && !s.empty(); }

// Writes the list into the keeper's slots: from slot 0 after emptying every
// slot (their prices stay), or else from the first free slot. What does not
// fit in the 27 slots is dropped.
void stock(NPC& npc, const StockList& list, bool clear) {
    int slot = 0;
    if (clear) {
        for (ShopSlot& s : npc.shop) s = ShopSlot{};
    } else {
        while (slot < SLOTS && inUse(npc.shop[slot])) ++slot;
    }
    for (const ShopBEntry& e : list.blocks) {
        if (slot >= SLOTS) return;
        npc.shop[slot] = ShopSlot{static_cast<uint16_t>(e.block), 0, UNLIMITED};
        npc.shopPrices[slot++] = e.price;
    }
    for (const ShopIEntry& e : list.items) {
        if (slot >= SLOTS) return;
        npc.shop[slot] = ShopSlot{0, static_cast<uint8_t>(e.item), UNLIMITED};
        npc.shopPrices[slot++] = e.price;
    }
}

}  // namespace

void NPCManager::refillShop(NPC& npc) const {
    if (!npc.hasShop || npc.kind != MobKind::Human) {
        npc.hasShop = false;
        return;
    }
    // Travelling and house merchants sell their caravan's wares; a tier list
    // here would make those sets unbuyable.
    if (npc.role == STOCK_MERCHANT || npc.groupTag == "caravan") {
        fillCaravanShop(npc);
        return;
    }
    if (npc.tier < 1 || npc.tier > 4) npc.tier = 1;
    stock(npc, TIER_LISTS[npc.tier - 1], true);
    if (npc.role == STOCK_HERDER) stock(npc, HERDER_LIST, false);
    else if (npc.role == STOCK_RAPTOR_HUNTER) stock(npc, HUNTER_LIST, false);
}
