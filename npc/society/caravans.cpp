// Merchant caravans: a travelling merchant with two guards and a pack horse
// that walk a loop of waypoints near the player, selling wares that change
// with the caravan clock.
#include <algorithm>
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/block_type.h"
#include "world/item_type.h"
#include "world/world.h"

namespace {

struct TradeBlock {
    BlockType block;
    int32_t price;
};
struct TradeItem {
    ItemType item;
    int32_t price;
};

// Set s sells blocks 4s..4s+3 and items 6s..6s+5.
constexpr TradeBlock TRADE_BLOCKS[16] = {
    {B_TORCH, 5},        {B_CHEST, 15},       {B_CRAFTING_TABLE, 20}, {B_BED, 30},
    {B_BOOKSHELF, 25},   {B_LAMP, 20},        {B_ANVIL, 50},          {B_CAULDRON, 45},
    {B_SPELL_FORGE, 150}, {B_OAK_PLANKS, 3},  {B_GLASS, 8},           {B_FURNACE, 25},
    {B_FIREPLACE, 80},   {B_GUILD_TABLE, 60}, {B_IRON_BARS, 12},      {B_CHEST, 15}};
constexpr TradeItem TRADE_ITEMS[24] = {
    {IT_IRON_SWORD, 35},     {IT_GOLD_SWORD, 60},       {IT_HEALTH_POTION, 25},   {IT_MANA_POTION, 25},
    {IT_ARROW, 5},           {IT_ENCHANT_SCROLL, 120},  {IT_MITHRIL_SWORD, 80},   {IT_ADAMANTITE_SWD, 110},
    {IT_STRENGTH_POTION, 40}, {IT_SPEED_POTION, 40},    {IT_COIN, 1},             {IT_RUNITE_INGOT, 150},
    {IT_DRAGON_HIDE, 200},   {IT_BOW, 70},              {IT_MAGIC_WAND, 90},      {IT_HEALTH_POTION, 25},
    {IT_COMPANION_DISK, 85}, {IT_CHISEL, 55},           {IT_FOSSIL_SCALE, 180},   {IT_KRAKEN_INK, 160},
    {IT_FROST_CRYSTAL, 140}, {IT_ANCIENT_HEARTWOOD, 200}, {IT_SERPENT_SCALE, 175}, {IT_REFLECT_POTION, 90}};
constexpr int32_t CARAVAN_STOCK = 99;  // runs out: purchases lower it

// The route's directions, 72 degrees apart.
constexpr float ROUTE_ANGLES[Caravan::WAYPOINTS] = {0.0f, 1.26f, 2.51f, 3.77f, 5.03f};

// Seconds between spawn attempts; a refused attempt uses up the period too.
constexpr float SPAWN_PERIOD = 600.0f;
// The same length as one stock set in caravanStockSet, but counted by each caravan for itself. A
// caravan filled at caravanTime 650 sells set 2, and its restock at 950 brings set 3.
constexpr float RESTOCK_PERIOD = 300.0f;
constexpr float ALARM_PERIOD = 2.0f;
// Companion animals that come along with a spawn are not counted here, so spawnCaravan still needs
// its rollback after the room check.
constexpr size_t MEMBERS = 4;  // merchant, two guards, horse

constexpr NPCRole CARAVAN_MERCHANT = 11, CARAVAN_GUARD = 12;
// Both hostile scans in stepCaravan leave this tag out, so guards turned Hostile by an alarm count
// neither as a threat to a caravan nor as warriors near a waypoint.
constexpr const char* CARAVAN_TAG = "caravan";

constexpr const char* MERCHANT_LINES[] = {"Fine wares from distant lands!", "Buy something before I move on.",
                                          "My stock changes with each journey.",
                                          "Dangerous roads, friend \xE2\x80\x94 but worth it."};
constexpr const char* GUARD_LINES[] = {"Move along, nothing to see here.", "I keep an eye out for bandits.",
                                       "The merchant pays well for safe roads."};
// The shopkeeper's day: asleep 0-7 and 20-23, at the stall, lunch at noon.
constexpr uint8_t MERCHANT_SCHEDULE[24] = {4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 4};

// The height of the ground at the column holding (x, z): the world's own
// where the column is loaded and generated, else the terrain noise's (a
// column not there yet would read as empty down to the bottom).
int groundHeight(World& world, float x, float z) {
    const int cx = cellOf(x), cz = cellOf(z);
    int h = 0;
    if (world.isColumnReady(cx, cz)) world.getSurfaceBlock(cx, cz, &h);
    else world.sampleSurfaceFast(cx, cz, &h);
    return h;
}

// Squared, with no root taken, so callers compare it with squared ranges: 36 means 6 blocks.
// Height is ignored, which suits waypoints on uneven ground.
float horizontalDist2(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Height counts here, so a hostile in a cave 15 blocks below the merchant is outside the 12-block
// alarm (225 against 144).
float caravanDist2(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Given again on each travelling step, which keeps putting stateTimer back to 3 seconds and moves
// the escorts' targets along with the merchant.
void caravanWalkTo(NPC& n, const glm::vec3& target) {
    n.target = target;
    n.state = Wander;
    n.stateTimer = 3.0f;
}

// N comes from the array itself, so a line added to a table needs no other change. Lines the NPC
// already had are replaced.
template <size_t N> void speak(NPC& n, const char* const (&from)[N]) { n.dialogueLines.assign(from, from + N); }

}  // namespace

// The set follows the shared caravanTime, not the age of a caravan: 750 seconds gives 2.5, so set
// 2; 1300 gives 4.33, which wraps round to set 0.
int NPCManager::caravanStockSet() const { return static_cast<int>(static_cast<long long>(caravanTime / 300.0f) % 4); }

// Clears every slot and price first, then puts blocks in slots 0-3 and items in 4-9, so the shop
// needs at least ten slots. Set 2 takes blocks 8-11, spell forge to furnace, and items 12-17,
// dragon hide to chisel. A refill also brings sold-down stock back to 99.
void NPCManager::fillCaravanShop(NPC& npc) const {
    const int set = caravanStockSet();
    for (ShopSlot& s : npc.shop) s = ShopSlot{};
    std::fill(std::begin(npc.shopPrices), std::end(npc.shopPrices), 0);
    for (int i = 0; i < 4; ++i) {
        const TradeBlock& e = TRADE_BLOCKS[4 * set + i];
        npc.shop[i] = ShopSlot{static_cast<uint16_t>(e.block), 0, CARAVAN_STOCK};
        npc.shopPrices[i] = e.price;
    }
    for (int i = 0; i < 6; ++i) {
        const TradeItem& e = TRADE_ITEMS[6 * set + i];
        npc.shop[4 + i] = ShopSlot{0, static_cast<uint8_t>(e.item), CARAVAN_STOCK};
        npc.shopPrices[4 + i] = e.price;
    }
}

std::array<glm::vec3, Caravan::WAYPOINTS> NPCManager::makeCaravanWaypoints(const glm::vec3& start, World& world) {
    std::array<glm::vec3, Caravan::WAYPOINTS> route{};
    for (int i = 0; i < Caravan::WAYPOINTS; ++i) {
        // Each waypoint lies 80 to 149 blocks from the caravan's start, not from the waypoint
        // before it.
        const float r = static_cast<float>(80 + npcRand() % 70);
        const float a = ROUTE_ANGLES[i] + 0.017f * static_cast<float>(npcRand() % 60 - 30);
        glm::vec3 p(start.x + r * std::cos(a), 0.0f, start.z + r * std::sin(a));
        // One above the ground block, so that the walkers stand on it and not in it.
        p.y = static_cast<float>(groundHeight(world, p.x, p.z) + 1);
        route[i] = p;
    }
    return route;
}

void NPCManager::spawnCaravan(World& world, const glm::vec3& player) {
    // Set before the first early return: a full list or a failed spawn waits a whole period
    // instead of trying, and logging, again on the next step.
    caravanSpawnTimer = SPAWN_PERIOD;
    if (!hasRoom(MEMBERS)) {
        logRefusal("NPC list nearly full: no merchant caravan");
        return;
    }
    // Hundredths of a radian from 0 to 6.27 cover the full circle; the start is then 100 to 159
    // blocks from the player.
    const float theta = static_cast<float>(npcRand() % 628) * 0.01f;
    const float d = static_cast<float>(100 + npcRand() % 60);
    glm::vec3 s(player.x + d * std::cos(theta), 0.0f, player.z + d * std::sin(theta));
    s.y = static_cast<float>(groundHeight(world, s.x, s.z) + 1);

    Caravan c;
    c.waypoints = makeCaravanWaypoints(s, world);

    // Everything this spawn admitted, companion animals included, so that a
    // refusal takes all of it back: no half caravan stays behind.
    std::vector<NpcId> made;
    // Spawns one member and records its id for the rollback. The caravan stores ids only; the
    // returned pointer is for setting the member up before the next one is spawned.
    auto enlist = [&](glm::vec3 at, MobKind kind, float r, float g, float b) -> NPC* {
        const NpcId id = spawnMob(at, kind, r, g, b);
        if (id == NO_NPC) return nullptr;
        made.push_back(id);
        NPC* n = find(id);
        // Despite its name, animalIndex is used as an NpcId here.
        if (n->animalIndex != NO_NPC) made.push_back(n->animalIndex);
        return n;
    };
    auto guard = [&](glm::vec3 at) -> NpcId {
        NPC* g = enlist(at, MobKind::Human, 0.6f, 0.6f, 0.7f);
        if (!g) return NO_NPC;
        g->role = CARAVAN_GUARD;
        g->groupTag = CARAVAN_TAG;
        g->persistent = true;
        g->hasShop = false;
        g->name = "Caravan Guard";
        speak(*g, GUARD_LINES);
        g->damage = 8.0f;
        g->hp = g->maxHp = 60.0f;
        return g->id;
    };

    // Set only after the horse, the last member, is in; a refusal at any earlier point leaves it
    // false and leads to the rollback.
    bool whole = false;
    if (NPC* m = enlist(s, MobKind::Human, 0.9f, 0.75f, 0.55f)) {
        m->role = CARAVAN_MERCHANT;
        m->groupTag = CARAVAN_TAG;
        m->persistent = true;
        m->hasShop = m->shopOpen = true;
        m->name = "Travelling Merchant";
        speak(*m, MERCHANT_LINES);
        fillCaravanShop(*m);
        std::copy(std::begin(MERCHANT_SCHEDULE), std::end(MERCHANT_SCHEDULE), m->schedule);
        // The id is taken before the guards are spawned, and m is not used after this line.
        c.merchant = m->id;
        c.guard1 = guard(glm::vec3(s.x - 2.0f, s.y, s.z - 1.0f));
        if (c.guard1 != NO_NPC) c.guard2 = guard(glm::vec3(s.x + 2.0f, s.y, s.z - 1.0f));
        // When guard1 failed, guard2 was not tried, so this test relies on Caravan starting guard2
        // as NO_NPC.
        if (c.guard2 != NO_NPC) {
            if (NPC* h = enlist(glm::vec3(s.x, s.y, s.z + 2.0f), MobKind::Horse, 0.55f, 0.4f, 0.25f)) {
                h->groupTag = CARAVAN_TAG;
                h->persistent = true;
                c.horse = h->id;
                whole = true;
            }
        }
    }
    if (!whole) {
        removeIf([&made](const NPC& n) { return std::find(made.begin(), made.end(), n.id) != made.end(); });
        // The queued Spawned notices of these ids must go as well, or they would announce NPCs
        // that are no longer in the list.
        std::erase_if(notices, [&made](const NpcNotice& n) {
            return n.what == NpcNotice::Spawned && std::find(made.begin(), made.end(), n.id) != made.end();
        });
        return;
    }
    caravans.push_back(c);
    // 40000 is 200 blocks squared; the farthest start, 159 blocks away, gives 25281.
    if (horizontalDist2(s, player) < 40000.0f)
        spawnHologram(glm::vec3(s.x, s.y + 3.0f, s.z), "Merchant Caravan approaching!", 1.0f, 0.85f, 0.3f);
}

// Runs one caravan for one step and needs a living merchant, which tickCaravans checks.
// Restocking, the stall and the alarm go on after a flight; the travel and rerouting below end
// with it.
void NPCManager::stepCaravan(Caravan& c, NPC& merchant, float dt, const glm::vec3& player) {
    // Looks a member up by id each time, since it may have died or left the list; both cases give
    // null.
    auto living = [this](NpcId id) -> NPC* {
        NPC* n = find(id);
        return n && !n->dead ? n : nullptr;
    };

    // 1. Restock.
    c.restockTimer += dt;
    if (c.restockTimer >= RESTOCK_PERIOD) {
        c.restockTimer = 0.0f;
        fillCaravanShop(merchant);
    }

    // 2. The stall is open while the player is within 20 blocks.
    merchant.shopOpen = horizontalDist2(merchant.pos, player) < 399.99997f;

    // 3. Alarm: a hostile stranger within 12 blocks raises the guards.
    c.alarmTimer -= dt;
    // The search goes through the whole NPC list, so it runs every two seconds and not on each
    // step.
    if (c.alarmTimer <= 0.0f) {
        c.alarmTimer = ALARM_PERIOD;
        const bool threat = std::any_of(npcs.begin(), npcs.end(), [&merchant](const NPC& n) {
            return !n.dead && n.disposition == Hostile && n.groupTag != CARAVAN_TAG &&
                   caravanDist2(n.pos, merchant.pos) < 144.0f;
        });
        if (threat) {
            for (NpcId g : {c.guard1, c.guard2})
                if (NPC* guard = living(g)) guard->disposition = Hostile;
            merchant.emote = 6;
            merchant.emoteTimer = 3.0f;
            merchant.mood = 2;
            merchant.moodTimer = 20.0f;
        }
    }

    if (c.fled) return;

    // 4. Flight once both guards are gone.
    if (!living(c.guard1) && !living(c.guard2)) {
        // Marks the flight as ordered, so later steps stop at the check above and do not restart
        // fleeTimer or move the target.
        c.fled = true;
        merchant.emote = 6;
        merchant.emoteTimer = 3.0f;
        merchant.mood = 2;
        merchant.moodTimer = 60.0f;
        merchant.state = Flee;
        merchant.fleeTimer = 20.0f;
        glm::vec3 away = merchant.pos - player;
        // The length includes height, but the target keeps the merchant's own height. A merchant 3
        // blocks east of the player and 4 above has length 5 and direction x 0.6, so it runs 30
        // blocks east.
        const float len = std::sqrt(caravanDist2(merchant.pos, player));
        // On the merchant's very spot there is no "away": it runs east.
        away = len > 1e-4f && std::isfinite(len) ? away / len : glm::vec3(1.0f, 0.0f, 0.0f);
        merchant.target = glm::vec3(merchant.pos.x + 50.0f * away.x, merchant.pos.y, merchant.pos.z + 50.0f * away.z);
        return;
    }

    // 5. Travel: the merchant walks to its waypoint, the horse behind it and
    // the guards at its sides.
    const glm::vec3 w = c.waypoints[c.nextWaypoint];
    const float d2 = horizontalDist2(merchant.pos, w);
    // Within 6 blocks the waypoint counts as reached and the index moves on, 4 wrapping to 0;
    // walking orders for the new one follow on the next step. In the other branch the distance is
    // at least 6, so the division by len cannot meet zero.
    if (d2 < 36.0f) {
        c.nextWaypoint = (c.nextWaypoint + 1) % Caravan::WAYPOINTS;
    } else {
        caravanWalkTo(merchant, w);
        const float len = std::sqrt(d2);
        // A unit vector towards the waypoint. Heading along +x it is (1, 0): the horse goes to x -
        // 2, the first guard to z + 2 and the second to z - 2.
        const float nx = (w.x - merchant.pos.x) / len, nz = (w.z - merchant.pos.z) / len;
        const glm::vec3 p = merchant.pos;
        if (NPC* h = living(c.horse)) caravanWalkTo(*h, glm::vec3(p.x - 2.0f * nx, p.y, p.z - 2.0f * nz));
        NPC* g1 = living(c.guard1);
        // A guard roused by the alarm gets no walking order, as that would overwrite its state and
        // target.
        if (g1 && g1->disposition != Hostile) caravanWalkTo(*g1, glm::vec3(p.x - 2.0f * nz, p.y, p.z + 2.0f * nx));
        NPC* g2 = living(c.guard2);
        if (g2 && g2->disposition != Hostile) caravanWalkTo(*g2, glm::vec3(p.x + 2.0f * nz, p.y, p.z - 2.0f * nx));
    }

    // 6. A waypoint amid three or more hostile war bands is skipped once.
    if (c.rerouted) {
        c.rerouted = false;
        return;
    }
    const glm::vec3 next = c.waypoints[c.nextWaypoint];
    // Counts single NPCs, not bands: three living hostiles with a group tag within 40 blocks are
    // enough, even from the same band.
    const auto warriors = std::count_if(npcs.begin(), npcs.end(), [&next](const NPC& n) {
        return !n.dead && n.disposition == Hostile && !n.groupTag.empty() && n.groupTag != CARAVAN_TAG &&
               horizontalDist2(n.pos, next) < 1599.9999f;
    });
    if (warriors >= 3) {
        c.rerouted = true;
        c.nextWaypoint = (c.nextWaypoint + 1) % Caravan::WAYPOINTS;
        merchant.addMemory("Rerouted to avoid war zone");
    }
}

// The clock moves first, so a caravan spawned in this call is stocked for the new time, and it
// takes its first step in the same call.
void NPCManager::tickCaravans(float dt, World& world, const glm::vec3& player) {
    caravanTime += dt;
    // Only the caravan's record goes; this leaves the guards and the horse in the NPC list.
    std::erase_if(caravans, [this](const Caravan& c) {
        const NPC* m = find(c.merchant);
        return !c.active || !m || m->dead;
    });
    caravanSpawnTimer -= dt;
    // At most two caravans travel at once. While two are out the timer runs on below zero, so once
    // it has run out a new spawn is tried in the very step that drops one.
    if (caravanSpawnTimer <= 0.0f && caravans.size() <= 1) spawnCaravan(world, player);
    for (Caravan& c : caravans) {
        // Looked up again because a spawn just above may have added NPCs to the list or taken them
        // out.
        NPC* m = find(c.merchant);
        if (c.active && m && !m->dead) stepCaravan(c, *m, dt, player);
    }
}
