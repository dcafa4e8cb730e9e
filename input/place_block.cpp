/*
 * Turns a right press on a block into a placement, for both special items and ordinary blocks.
 * placeRoad reads the held slot and tries the item's own use first; an item that does not claim
 * the press falls through to placeHeldBlock, which sets the held block against the face that was
 * hit. World changes go through playerEdit or playerPourWater, and the hand pays only after they
 * succeed. The balloon, surfboard, rowboat and cart are no blocks: placing one fills its global
 * record instead. Callers reach this with a RaycastHit, except deployBalloon, which casts its own
 * longer ray.
 */
#include "input/place_block.h"

#include <cmath>
#include <cstdio>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "guilds/home_claim.h"
#include "guilds/home_data.h"
#include "guilds/home_rules.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "environment/sound/sound_manager.h"
#include "input/interact_steps.h"
#include "input/use/panel_block_records.h"
#include "input/vehicles.h"
#include "items/achievements.h"
#include "items/game_stats.h"
#include "items/inventory.h"
#include "items/paid_placements.h"
#include "net/network.h"
#include "world/crop_timers.h"
#include "world/world.h"

// The last decoration score announced; -1 stands for none yet, so that even a first score of 0
// counts as a change.
int s_lastHomeScore = -1;

// Gives the creature kind that placeHeldBlock hands to spawnMob, or -1 for a block that is no egg.
// The caller tests for kind >= 0, so a new egg needs only a case here to hatch instead of being
// placed.
int eggSpawnKind(BlockType b) {
    switch (b) {
        case B_ANT_EGG: return 10;
        case B_BEAR_EGG: return 11;
        case B_BEE_EGG: return 14;
        case B_BIRD_EGG: return 15;
        case B_BUNNY_EGG: return 3;
        case B_CAT_EGG: return 16;
        case B_PIG_EGG: return 27;
        case B_SHEEP_EGG: return 1;
        case B_PENGUIN_EGG: return 38;
        case B_SEAL_EGG: return 39;
        default: return -1;
    }
}

// Decides which blocks inspectSupport counts into a span and which ones show the support notice to
// an empty hand. The planks are tested as a range, so they depend on the order of the block enum:
// a type inserted between the two ends becomes timber too.
bool isTimberBlock(BlockType b) {
    if (b >= B_OAK_PLANKS && b <= B_DEAD_PLANKS) return true;
    switch (b) {
        case B_WOOD: case B_SPRUCE_LOG: case B_FIR_WOOD: case B_BIRCH_LOG: case B_CHERRY_LOG:
        case B_DARK_OAK_LOG: case B_MAPLE_LOG: case B_PALM_LOG: case B_REDWOOD_LOG: case B_WILLOW_LOG:
        case B_DEAD_LOG: case B_BAMBOO: case B_MOSSY_LOG: case B_MOSSY_WOOD: case B_MOSSY_DARK_WOOD:
        case B_MOSSY_DEAD_WOOD: case B_MOSSY_PALM_WOOD: case B_MOSSY_REDWOOD: case B_MOSSY_SPRUCE_LOG:
        case B_MOSSY_WILLOW: case B_SCAFFOLDING: case B_FENCE: case B_LADDER: case B_LADDER_UNIQUE:
        case B_OAK_STAIRS: case B_WOOD_TOP: case B_MAGIC_WOOD_TOP: case B_FENCE_UNIQUE: case B_MARBLE_SLAB:
        case B_ALABASTER_SLAB: case B_DARK_WILLOW_LOG: case B_CLUSTER_LOG: case B_CHOCOBEAN_LOG: return true;
        default: return false;
    }
}

// A range test on the enum order: every block type numbered between the two ends counts as rail.
bool isRailBlock(BlockType b) { return b >= B_RAIL && b <= B_RAIL_BEND_SW; }

// Looks at the cell and then at the one below it, so a track that steps down by one still joins.
// Each height is checked to be 0 to 255 before its read: at y = 256 only the cell at 255 is read,
// at y = 0 only the cell itself.
bool isRailAt(int x, int y, int z) {
    if (!g_world) return false;
    if (y >= 0 && y <= 255 && isRailBlock(g_world->getBlock(x, y, z))) return true;
    return y - 1 >= 0 && y - 1 <= 255 && isRailBlock(g_world->getBlock(x, y - 1, z));
}

// Brings a yaw into 0 up to but not including 360, so the quarter tests need no negative cases:
// -90 becomes 270 and 450 becomes 90.
float normalisedYaw(float yaw) {
    float y = std::fmod(yaw, 360.0f);
    if (y < 0.0f) y += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in a float, which this turns
    // back to 0.
    if (y >= 360.0f) y -= 360.0f;
    return y;
}

// Chooses the shape and meta of a rail from the view direction and the neighbours across it.
// Facing along z gives meta 0 and looks east and west; facing along x gives meta 1 and looks south
// and north. Exactly one rail on those two sides makes a bend, while both or neither keep the held
// type straight. With yaw 90 (facing +z) and a rail only to the east, the result is B_RAIL_BEND_NE
// with meta 0. Rails ahead and behind are not consulted in that case.
RailShape railShapeAt(glm::ivec3 t, BlockType held, float yaw) {
    const bool s = isRailAt(t.x, t.y, t.z + 1), n = isRailAt(t.x, t.y, t.z - 1);
    const bool e = isRailAt(t.x + 1, t.y, t.z), w = isRailAt(t.x - 1, t.y, t.z);
    const float y = normalisedYaw(yaw);
    if (y >= 45.0f && y < 135.0f) {
        if (e && !w) return {B_RAIL_BEND_NE, 0};
        if (w && !e) return {B_RAIL_BEND_NW, 0};
        return {held, 0};
    }
    if (y >= 225.0f && y < 315.0f) {
        if (e && !w) return {B_RAIL_BEND_SE, 0};
        if (w && !e) return {B_RAIL_BEND_SW, 0};
        return {held, 0};
    }
    if (y >= 135.0f && y < 225.0f) {
        if (s && !n) return {B_RAIL_BEND_NW, 1};
        if (n && !s) return {B_RAIL_BEND_SW, 1};
        return {held, 1};
    }
    // The quarter left over wraps through 0: yaw from 315 up to 360 and from 0 up to 45.
    if (s && !n) return {B_RAIL_BEND_NE, 1};
    if (n && !s) return {B_RAIL_BEND_SE, 1};
    return {held, 1};
}

// Rates how well a cell is held by its six neighbours and measures the timber running through it.
// It reads g_world unchecked, so the caller must know that the world exists.
SupportReport inspectSupport(glm::ivec3 c) {
    World& w = *g_world;
    // Water holds nothing up, so it counts like air here; the bool result is added as 0 or 1
    // below.
    auto filled = [&](int x, int y, int z) {
        const BlockType b = w.getBlock(x, y, z);
        return b != B_AIR && b != B_WATER;
    };
    // The block below weighs 2, each side and the top 1. A cell with ground under it and one
    // filled side scores 3, "Sound"; one hanging by a single side scores 1, "Critical".
    int s = filled(c.x, c.y - 1, c.z) ? 2 : 0;
    s += filled(c.x + 1, c.y, c.z) + filled(c.x - 1, c.y, c.z) + filled(c.x, c.y, c.z + 1) +
         filled(c.x, c.y, c.z - 1);
    s += filled(c.x, c.y + 1, c.z) ? 1 : 0;
    // Starts at 1 for the cell itself, then each direction adds timber up to the first other
    // block, 16 cells at most. Both axes add into the same sum: the middle of a straight beam of
    // three gives 1 + 1 + 1 = 3.
    int span = 1;
    static const glm::ivec3 WAYS[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (const glm::ivec3& d : WAYS)
        for (int k = 1; k <= 16 && isTimberBlock(w.getBlock(c.x + d.x * k, c.y, c.z + d.z * k)); ++k) ++span;
    const char* label = s >= 4 ? "Stable" : s == 3 ? "Sound" : s == 2 ? "Strained" : s == 1 ? "Critical" : "Collapsing";
    return {s, span, label};
}

namespace {

void playPlace() {
    SoundManager::get()->playBlockPlace();
}

void takeOne() { g_inventory->consumeSelected(); }

// Takes one for a block set at the cell (what the local copy held before):
// a joined player's placement waits for its host's judgement, so that a
// refused one is given back to the slot it came from.
void payForPlacement(glm::ivec3 t, BlockType placed, BlockType before) {
    // The record must be made before takeOne, while the slot still holds the item that a refusal
    // would give back.
    if (Network::get().isJoined()) {
        const int slot = g_inventory->selected;
        if (slot >= 0 && slot < Inventory::SLOTS) g_paidPlacements.paid({t, placed, before, slot, g_inventory->slots[slot]});
    }
    takeOne();
}

// Whether a solid block at the cell would close in on the player's body.
bool blocksBody(glm::ivec3 t, BlockType block) {
    // A block that is not solid can share the cell with the body, so it passes without a test.
    if (!g_camera || !World::isSolidType(block)) return false;
    const Camera& cam = *g_camera;
    const glm::vec3 feet = cam.feet();
    const float half = cam.bodyWidth * 0.5f;
    const glm::vec3 lo(feet.x - half, feet.y, feet.z - half), hi(feet.x + half, feet.y + cam.bodyHeight, feet.z + half);
    // Box against unit cell on all three axes. The comparisons are strict, so touching is no
    // overlap: feet at y = 64.0 do not block the cell at y = 63 under them.
    return lo.x < t.x + 1 && hi.x > t.x && lo.y < t.y + 1 && hi.y > t.y && lo.z < t.z + 1 && hi.z > t.z;
}

// The factor turns degrees into radians, so a yaw of 90 gives about 1.57. The cart does not use
// this, as it counts its heading from another axis.
float headingFromYaw() { return g_camera ? g_camera->yaw * 0.017453f : 0.0f; }

void showSupport(glm::ivec3 h) {
    static const float RGB[5][3] = {
        {1.0f, 0.1f, 0.05f}, {1.0f, 0.4f, 0.0f}, {1.0f, 0.8f, 0.1f}, {0.6f, 0.9f, 0.2f}, {0.2f, 0.9f, 0.3f}};
    const SupportReport r = inspectSupport(h);
    // The table has a row for each score from 0 to 4, red to green; higher scores share the last
    // row, which keeps the index inside it.
    const float* c = RGB[r.support >= 4 ? 4 : r.support];
    char buf[128];
    std::snprintf(buf, sizeof buf, "Pressure Point \xE2\x80\x94 %s  [Support: %d/6  Span: %d blocks]", r.label,
                  r.support, r.span);
    notifyFront(buf, 4.0f, c[0], c[1], c[2]);
}

void teach(glm::vec3 eye, const std::string& action) {
    g_interactHooks.teachMentors(eye, action);
}

// Empty when the local player has no guild; callers must test it before reading the id or name.
std::optional<GuildRef> localGuild() {
    return g_interactHooks.guildOf(g_localUsername);
}

void showHomeNotices(const std::vector<HomeNotice>& notices) {
    for (const HomeNotice& n : notices) notifyFront(n.text, n.seconds, n.r, n.g, n.b);
}

void placeTradePost(glm::ivec3 t) {
    if (auto guild = localGuild()) {
        g_interactHooks.registerTradePost(guild->id, t);
        notifyBack("Trade Post placed for guild [" + guild->name + "]. Use /trade link <guild> to connect.", 5.0f,
                   0.9f, 0.75f, 0.2f);
    } else {
        notifyBack("Join a guild before placing a Trade Post.", 4.0f, 1.0f, 0.4f, 0.2f);
    }
}

// Announces a new home score after a decoration is set. Nothing happens without a home, for a
// block that is no decoration, or outside the home's region, whose two corners are both inclusive.
// The block must already be in the world, since the score is worked out from the region's cells.
void scoreDecoration(World& world, glm::ivec3 t, BlockType k) {
    auto home = g_homes.find(g_localUsername);
    if (home == g_homes.end() || !isDecorBlock(k)) return;
    const HomeData& h = home->second;
    if (t.x < h.regionMin.x || t.x > h.regionMax.x || t.y < h.regionMin.y || t.y > h.regionMax.y ||
        t.z < h.regionMin.z || t.z > h.regionMax.z)
        return;
    const int score = calcDecorScore(&world, h.regionMin, h.regionMax);
    // Decorations that leave the score as it was stay silent.
    if (score == s_lastHomeScore) return;
    s_lastHomeScore = score;
    notifyFront(std::string("Home upgraded: ") + homeTitle(score) + "  (decor score " + std::to_string(score) + "/16)",
                4.0f, 0.5f, 1.0f, 0.7f);
}

// Sets a rail whose final block may differ from the held one, which is why the edit, and the
// payment after it, use shape.block and not k. Called from placeHeldBlock, which has already
// settled build permission and the player's own body.
void placeRail(World& world, glm::ivec3 t, BlockType k, glm::vec3 eye) {
    const RailShape shape = railShapeAt(t, k, g_camera ? g_camera->yaw : 0.0f);
    EditOptions opt;
    // placeHeldBlock has already asked localPlayerMayBuild, so the edit need not ask again.
    opt.checkProtection = false;
    opt.checkBodies = true;
    opt.meta = shape.meta;
    // Read before the edit, as the cell holds the rail afterwards and payForPlacement needs what
    // stood there.
    const BlockType before = world.getBlock(t.x, t.y, t.z);
    if (playerEdit(world, t, shape.block, opt) != EditResult::Done) return;  // a body stands there
    playPlace();
    ++g_stats.blocksPlaced;
    teach(eye, "placed rail");
    payForPlacement(t, shape.block, before);  // a rail is used up like any block
}

// Sets a block against the face that was hit, running the refusals that cost nothing first. Eggs,
// rails and surf ramps leave by their own branches; the remaining blocks share the edit and the
// follow-up steps at the end. Payment comes last, so each return before it leaves the hand full.
void placeHeldBlock(World& world, const RaycastHit& hit, BlockType k, glm::vec3 eye) {
    const glm::ivec3 t = hit.block + hit.normal;
    // From inside the hit cell (the eye in water) there is no face to place
    // against: the target would be the eye's own cell.
    if (hit.normal == glm::ivec3(0)) return;
    // Above the top of the world nothing can be placed, so nothing is used up.
    if (!inWorldHeight(t.y)) return;
    // Asked before the branches below, so that eggs, which never reach playerEdit, respect
    // protection as well.
    if (!localPlayerMayBuild(t)) {
        notifyProtected(true);
        return;
    }
    const InteractHooks& h = g_interactHooks;
    if (const int kind = eggSpawnKind(k); kind >= 0) {
        // The egg is used up only when its creature was let in.
        if (g_interactSteps.spawnMob(glm::vec3(t.x + 0.5f, t.y + 0.1f, t.z + 0.5f), kind, 1.0f, 1.0f, 1.0f) != 0) takeOne();
        return;
    }
    // No block may close in on the player's own body.
    if (blocksBody(t, k)) return;
    // Both kinds go through placeRail because their shape depends on neighbours and view.
    if (k == B_RAIL || k == B_POWERED_RAIL) {
        placeRail(world, t, k, eye);
        return;
    }
    EditOptions opt;
    opt.checkProtection = false;
    opt.checkBodies = true;
    const BlockType before = world.getBlock(t.x, t.y, t.z);
    if (k == B_SURF_RAMP) {
        const float y = normalisedYaw(g_camera ? g_camera->yaw : 0.0f);
        // One meta value for each quarter of the view: yaw 90 gives 0, 180 gives 3, 270 gives 2
        // and 0 gives 1.
        opt.meta = y >= 45.0f && y < 135.0f ? 0 : y >= 135.0f && y < 225.0f ? 3 : y >= 225.0f && y < 315.0f ? 2 : 1;
        if (playerEdit(world, t, k, opt) != EditResult::Done) return;
        payForPlacement(t, k, before);
        playPlace();
        ++g_stats.blocksPlaced;
        return;
    }
    // A home is worked out before its deed is set: a refused one leaves the
    // deed in the hand. A joined player's home is the host's to claim.
    const bool claimsHere = k == B_HOME_DEED && !Network::get().isJoined();
    HomePlan home;
    // The plan is made for a joined player too, so a refusal is shown at once; only the claim
    // further down is left to the host.
    if (k == B_HOME_DEED) {
        home = planHome(&world, GroupPerms::get(), g_localUsername, t);
        if (!home.refusal.empty()) {
            notifyFront(home.refusal, 3.0f, 1.0f, 0.4f, 0.2f);
            return;
        }
    }
    // A creature or a villager in the cell, or a chunk not loaded yet: the
    // block stays in the hand.
    if (playerEdit(world, t, k, opt) != EditResult::Done) return;
    // Follows the edit, so a refused camera block stores no direction. It looks the way the player
    // did when placing it.
    if (k == B_CAMERA && g_camera) h.circuitryCameraLookDir(t, g_camera->front);
    playPlace();
    ++g_stats.blocksPlaced;

    // The name table covers built-in blocks only, so the bound must be tested before indexing. A
    // type past it, or one with an empty name, is taught as "place block".
    const char* name = k < BUILTIN_BLOCK_COUNT ? Inventory::BLOCK_NAMES[k] : "";
    teach(eye, std::string("place ") + (name && name[0] ? name : "block"));
    if (claimsHere) showHomeNotices(claimHome(&world, GroupPerms::get(), g_localUsername, t, home));
    // Tested with >= and not ==, since rails and surf ramps raise the count but return before this
    // point: if the 1000th block is a rail, the next ordinary block unlocks it.
    if (g_stats.blocksPlaced >= 1000) unlockAchievement(28);
    if (g_stats.blocksPlaced >= 10000) unlockAchievement(29);
    if (k == B_TRADE_POST) placeTradePost(t);
    // The placer owns the block from the start, not whoever opens it first.
    if (isPanelBlock(k)) createPanelBlockRecord(world, t, k, g_localUsername);
    if (k != B_HOME_DEED) scoreDecoration(world, t, k);
    payForPlacement(t, k, before);
}

}  // namespace

// Sets the balloon on top of the block under the cross-hair, within 10 blocks. It does not check
// the held item or whether a balloon is already out: rightPress does that first, and takeOne uses
// up whatever is selected.
void deployBalloon(glm::vec3 eye, glm::vec3 front) {
    if (!g_world || !g_inventory) return;
    const RaycastHit hit = g_world->raycast(eye, front, 10.0f);
    const BlockType b = hit.hit ? g_world->getBlock(hit.block.x, hit.block.y, hit.block.z) : B_AIR;
    // Water is refused like air, and the balloon then stays in the hand.
    if (!hit.hit || b == B_AIR || b == B_WATER || b == B_SWAMP_WATER) {
        notifyFront("Aim at solid ground to place the balloon.", 2.0f, 0.7f, 0.7f, 0.7f);
        return;
    }
    g_balloon.placed = true;
    // The centre of the cell's top whichever face was hit: block (10, 64, -3) gives (10.5, 65,
    // -2.5).
    g_balloon.position = glm::vec3(hit.block.x + 0.5f, hit.block.y + 1.0f, hit.block.z + 0.5f);
    g_balloon.heading = headingFromYaw();
    g_balloon.velocity = glm::vec3(0.0f);
    g_balloon.scale = 1.0f;
    takeOne();
    notifyFront("Hot air balloon deployed! Press E to board.", 3.0f, 1.0f, 0.8f, 0.3f);
}

// Runs the held item's own use, then the held block's. In the switch, return means the press is
// spent, while break lets it go on to the block part below, which ends quietly when the slot holds
// no block.
void placeRoad(const RaycastHit& hit, glm::vec3 eye) {
    if (!g_world || !g_inventory || !hit.hit) return;
    World& world = *g_world;
    const glm::ivec3 h = hit.block;
    // The cell in front of the face that was hit, where water is poured; boats, the gate and seeds
    // go above the hit block instead.
    const glm::ivec3 t = h + hit.normal;
    const BlockType b = world.getBlock(h.x, h.y, h.z);
    // A reference, so that a bucket can change in place; item and k are copies and stay valid
    // after takeOne empties the slot.
    HotbarSlot& held = g_inventory->slots[g_inventory->selected];
    const ItemType item = held.empty() ? IT_NONE : held.item;
    const BlockType k = held.empty() ? B_AIR : held.block;
    const bool onWater = b == B_WATER || b == B_SWAMP_WATER;
    const glm::vec3 above(h.x + 0.5f, h.y + 1.0f, h.z + 0.5f);

    switch (item) {
        case IT_WATER_BUCKET:
            // Only a protected cell is explained to the player; on any refusal the bucket stays
            // full.
            if (const EditResult r = playerPourWater(world, t); r != EditResult::Done) {
                if (r == EditResult::Protected) notifyProtected(true);
                return;
            }
            held.item = IT_BUCKET;
            updateCursorMode();
            return;
        case IT_BUCKET:
            // Plain water fills the bucket; swamp water ends the press on the next line without
            // filling it.
            if (b == B_WATER) held.item = IT_WATER_BUCKET;  // the water stays
            if (b == B_WATER || b == B_SWAMP_WATER) return;
            break;
        case IT_AUTO_SURFBOARD:
            // One surfboard can be out at a time, and it needs water under the cross-hair.
            // Otherwise the board stays in the hand.
            if (!g_surf.placed && onWater) {
                g_surf.placed = true;
                g_surf.position = above;
                g_surf.heading = headingFromYaw();
                g_surf.scale = 1.0f;
                takeOne();
                updateCursorMode();
                return;
            }
            break;
        case IT_ROWBOAT:
            if (!g_rowboat.placed && onWater) {
                g_rowboat.placed = true;
                g_rowboat.position = above;
                g_rowboat.heading = headingFromYaw();
                g_rowboat.velocity = glm::vec3(0.0f);
                takeOne();
                updateCursorMode();
                return;
            }
            break;
        case IT_MINECART:
            // The cart must be put on a rail block, and only while no other cart is out.
            if (isRailBlock(b) && !g_cart.placed) {
                const float y = normalisedYaw(g_camera ? g_camera->yaw : 0.0f);
                g_cart.placed = true;
                g_cart.position = glm::vec3(h.x + 0.5f, h.y + 1.1f, h.z + 0.5f);
                g_cart.speed = 0.0f;
                // The way the player faces, as the cart counts it (0 is +z,
                // pi/2 is +x): a yaw of 90 faces +z. Read as +x, a cart on a
                // rail along z rolled back behind a player facing +z.
                g_cart.heading = y >= 45.0f && y < 135.0f    ? 0.0f
                                 : y >= 225.0f && y < 315.0f ? 3.14159265f
                                 : y >= 135.0f && y < 225.0f ? -1.5708f
                                                             : 1.5708f;
                takeOne();
                notifyFront("Minecart placed! Press E to ride.", 3.0f, 0.7f, 0.5f, 0.2f);
                return;
            }
            break;
        case IT_TERRITORY_GATE: {
            const auto guild = localGuild();
            if (!guild) {
                notifyFront("You need a guild to place a territory gate!", 3.0f, 1.0f, 0.4f, 0.2f);
                return;
            }
            // The gate stands on the block that was hit, even when a side face was aimed at.
            const glm::ivec3 up(h.x, h.y + 1, h.z);
            if (up.y > 255 || world.getBlock(up.x, up.y, up.z) != B_AIR || blocksBody(up, B_TERRITORY_GATE)) return;
            // This path has not asked localPlayerMayBuild, so protection is reported from the
            // edit's own answer.
            if (const EditResult r = playerEdit(world, up, B_TERRITORY_GATE, {.checkBodies = true}); r != EditResult::Done) {
                if (r == EditResult::Protected) notifyProtected(true);
                return;
            }
            // The guild is recorded only once the gate block is set, so a refused gate leaves no
            // owner behind.
            world.setGuildBlock(up, GuildBlockData{g_localUsername, guild->id, guild->name});
            takeOne();
            notifyFront("Territory gate placed! Only guild members may pass.", 3.0f, 0.3f, 1.0f, 0.5f);
            updateCursorMode();
            return;
        }
        case IT_WHEAT_SEEDS:
        case IT_CARROT_SEEDS:
        case IT_POTATO_SEEDS: {
            const glm::ivec3 up(h.x, h.y + 1, h.z);
            // Seeds need farm land with air above it, inside the world's height; elsewhere the
            // press goes on to the block part.
            if (b != B_FARM_LAND || up.y > 255 || world.getBlock(up.x, up.y, up.z) != B_AIR) break;
            const BlockType crop = item == IT_WHEAT_SEEDS ? B_WHEAT_S0 : item == IT_CARROT_SEEDS ? B_CARROT_S0 : B_POTATO_S0;
            const EditResult r = playerEdit(world, up, crop);
            if (r == EditResult::Protected) {
                notifyProtected(true);
                return;
            }
            g_cropTimers[up] = 0.0f;
            // The cell above was just found to be air, so B_AIR is the right earlier block to
            // record.
            if (r == EditResult::Done) payForPlacement(up, crop, B_AIR);
            else takeOne();
            playPlace();
            updateCursorMode();
            return;
        }
        default: break;
    }

    // No block in hand ends the press here. The support notice is for a truly empty hand on
    // timber; holding a tool shows nothing.
    if (k == B_AIR) {
        if (item == IT_NONE && isTimberBlock(b)) showSupport(h);
        return;
    }
    placeHeldBlock(world, hit, k, eye);
}
