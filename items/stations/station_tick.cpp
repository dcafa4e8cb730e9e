/*
 * Moves furnaces and the open cauldron forward by one frame and delivers what they finish.
 * stationsStep drives it: the furnaces tick first under the world's furnace lock, then the
 * cauldron shown on the bag screen, then the device hooks. A finished block goes to the output
 * slot and a finished item through the hand-over into the bag. Inputs are used up only after the
 * result has found a place, so a full slot or bag delays a result and loses nothing.
 */
#include "items/stations/station_tick.h"

#include <algorithm>
#include <mutex>

#include "core/clock_scale.h"
#include "core/game_globals.h"
#include "core/station_hooks.h"
#include "items/cook_count.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/stations/station_recipes.h"
#include "world/world.h"

namespace {

bool slotEmpty(const ChestSlot& s) { return s.count < 1 || (s.block == B_AIR && s.item == IT_NONE); }

// Clears the whole slot at zero, so no block or item kind stays behind in an empty slot.
void takeOne(ChestSlot& s) {
    if (--s.count <= 0) s = ChestSlot{};
}

// Puts one block result into the output slot when it has room for it.
bool placeBlock(ChestSlot& out, BlockType block) {
    if (slotEmpty(out)) {
        out = ChestSlot{block, 1, IT_NONE};
        return true;
    }
    if (out.block != block || out.item != IT_NONE || out.count >= stackCap(block, IT_NONE)) return false;
    ++out.count;
    return true;
}

bool placeResult(FurnaceContents& f, const SmeltRecipe& r, const ItemHandOver& handOver) {
    // An empty hand-over counts as a refusal, which keeps the item smelt waiting.
    if (r.item != IT_NONE) return handOver && handOver(r.item, 1);
    return placeBlock(f.output, r.block);
}

// End-to-end runs speed the furnaces' clock (smelting and the fuel burning
// alike) with DM_FURNACE_CLOCK_SCALE, a factor from 1 to 1000 read at the
// first tick; unset or anything else, it stays 1.
float furnaceClockScale() {
    static const float scale = clockScaleFromEnv("DM_FURNACE_CLOCK_SCALE");
    return scale;
}

}  // namespace

void tickFurnace(FurnaceContents& f, float dt, const ItemHandOver& handOver) {
    const SmeltRecipe r = smeltRecipe(f.input);
    if (!r.valid()) {
        // Only progress is lost here; fuelLeft stands still, so fuel already lit is kept for the
        // next valid input.
        f.progress = 0.0f;
        return;
    }
    // A finished smelt waiting for room does no more work.
    if (f.progress < r.seconds) {
        if (f.fuelLeft <= 0.0f) {
            // A fuel slot holding an item burns for 0 seconds, because only blocks are looked up
            // as fuel.
            const float burn = f.fuel.count >= 1 && f.fuel.item == IT_NONE ? fuelBurnSeconds(f.fuel.block) : 0.0f;
            if (burn <= 0.0f) {
                f.progress = 0.0f;
                return;
            }
            takeOne(f.fuel);
            f.fuelLeft = burn;
        }
        f.fuelLeft = std::max(0.0f, f.fuelLeft - dt);
        f.progress += dt;
    }
    if (f.progress < r.seconds) return;
    if (!placeResult(f, r, handOver)) {
        // Held at exactly the full time, the next tick skips the fuel step and tries to place the
        // result again.
        f.progress = r.seconds;
        return;
    }
    takeOne(f.input);
    // The surplus carries over: 10.02 seconds of a 10-second smelt leave 0.02 for the next one.
    f.progress -= r.seconds;
}

ItemHandOver bagHandOver(PlayerInventory& bag, glm::ivec3 furnacePos) {
    if (!bag.open || !bag.furnaceOpen || bag.furnacePos != furnacePos) return {};
    PlayerInventory* b = &bag;
    // The callable keeps a plain pointer to the bag, so it must not outlive it; tickFurnaces makes
    // a new one for each furnace and tick.
    return [b](ItemType item, int count) {
        BagSlot s;
        s.item = item;
        s.count = count;
        if (!b->canTake(s)) return false;
        if (b->addItemRemainder(item, count) != 0) return false;
        // The result reaches the bag of the player who has the furnace open:
        // this is the take that counts a cooked food.
        countCookedTake(item, count);
        return true;
    };
}

void tickFurnaces(World& world, float dt, PlayerInventory* bag) {
    // Held through the whole loop, hand-overs included, so nothing called from it may lock
    // furnaceMutex again.
    std::lock_guard<std::mutex> lk(world.furnaceMutex);
    for (auto& [pos, f] : world.furnaces) tickFurnace(f, dt, bag ? bagHandOver(*bag, pos) : ItemHandOver{});
}

void tickCauldron(CauldronContents& c, float dt, PlayerInventory& bag, Player* player) {
    if (!c.brewing) return;
    c.brewTime += dt;
    if (c.brewTime < BREW_SECONDS) return;
    // The recipe is looked up at the end, from the herbs then present; without a match the brew
    // stops and the herbs stay.
    const BrewRecipe* r = findBrewRecipe(c.herb1, c.herb2);
    if (!r) {
        c.brewing = false;
        c.brewTime = 0.0f;
        return;
    }
    BagSlot s;
    s.item = static_cast<ItemType>(r->result);
    s.count = brewYield(*r);
    if (!bag.canTake(s)) {
        // Brewing stays on with the time full, so each later tick tries the bag again.
        c.brewTime = BREW_SECONDS;
        bag.cauldronStatus = "No space in bag!";
        return;
    }
    bag.addItemRemainder(s.item, s.count);
    countCookedTake(s.item, s.count);
    c.brewing = false;
    c.brewTime = 0.0f;
    c.herb1 = c.herb2 = 0;
    bag.cauldronStatus = std::string("Brewed: ") + r->name + "!";
    if (player) player->addXP(CHEMISTRY, brewExperience(r->result));
}

void tickOpenCauldron(World& world, float dt, PlayerInventory& bag, Player* player) {
    if (!bag.open || !bag.cauldronOpen) return;
    tickCauldron(world.getCauldron(bag.cauldronPos), dt, bag, player);
}

void stationsStep(World& world, PlayerInventory& bag, float dt) {
    // Only the furnaces get the scaled clock; the cauldron and the devices run on the plain dt.
    tickFurnaces(world, dt * furnaceClockScale(), &bag);
    tickOpenCauldron(world, dt, bag, g_player);
    g_stationDeviceHooks.circuitry(dt);
    g_stationDeviceHooks.ghostReplays(dt);
    g_stationDeviceHooks.arcades(dt);
}
