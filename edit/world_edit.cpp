#include "edit/world_edit.h"

#include <algorithm>
#include <cmath>

#include "core/edit_save_clock.h"
#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "net/block_packets.h"
#include "net/network.h"
#include "net/own_position.h"
#include "net/packets.h"
#include "world/known_block.h"
#include "world/world.h"

bool editPermitted(const std::string& actor, glm::ivec3 cell) {
    // No player is named "": canBuildAt then refuses exactly the cells inside a region.
    if (!GroupPerms::get().canBuildAt(cell, actor)) return false;
    return !g_blockEditHooks.claimRefuses(cell, actor);
}

bool localPlayerBody(BodyBox& out) {
    if (!g_camera) return false;
    const Camera& cam = *g_camera;
    const glm::vec3 feet = cam.feet();
    const float half = cam.bodyWidth * 0.5f;
    out.lo = glm::vec3(feet.x - half, feet.y, feet.z - half);
    out.hi = glm::vec3(feet.x + half, feet.y + cam.bodyHeight, feet.z + half);
    return true;
}

namespace {

bool overlaps(const BodyBox& b, glm::ivec3 t) {
    return b.lo.x < t.x + 1 && b.hi.x > t.x && b.lo.y < t.y + 1 && b.hi.y > t.y && b.lo.z < t.z + 1 &&
           b.hi.z > t.z;
}

bool isFluidSource(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER || b == B_LAVA; }

// A bucket pours water; nothing a player holds pours lava or swamp water.
bool isUnpourableSource(BlockType b) { return b == B_SWAMP_WATER || b == B_LAVA; }

bool beyondReach(const RemoteHand& hand, glm::ivec3 cell) {
    return glm::length(glm::vec3(cell) + glm::vec3(0.5f) - hand.eye) > Network::EDIT_REACH;
}

// A remote hand's own body is its machine's to test, where it stands now; the
// host's copy lags behind a player who jumps and builds under its feet. Its
// box is the one centred on the eye it reported.
void dropOwnBody(std::vector<BodyBox>& bodies, glm::vec3 eye) {
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                [&](const BodyBox& b) {
                                    const glm::vec3 mid = (b.lo + b.hi) * 0.5f;
                                    return std::abs(mid.x - eye.x) < 1e-3f && std::abs(mid.z - eye.z) < 1e-3f &&
                                           eye.y >= b.lo.y && eye.y <= b.hi.y + 0.5f;
                                }),
                 bodies.end());
}

// The record rule of the request: a remote hand may not take goods the host
// keeps; a caller that does not look after records itself may touch no
// cell with one and set no block that needs one.
bool refusedForRecord(World& world, const EditRequest& req, const CellEdit& e) {
    if (req.remote) return cellHoldsGoods(world, e.cell);
    if (req.handlesRecords) return false;
    return kindCarriesRecord(e.block) || cellHoldsRecord(world, e.cell) ||
           kindCarriesRecord(world.getBlock(e.cell.x, e.cell.y, e.cell.z));
}

bool refusedFluid(const EditRequest& req, BlockType b) {
    return (req.refuseFluidSource && isFluidSource(b)) || (req.remote && isUnpourableSource(b));
}

void tellOthers(glm::ivec3 cell, BlockType block, bool playerActs) {
    if (block == B_AIR) {
        const auto p = encodeBlockBreak(cell);
        interactSend(p.data(), p.size());
        return;
    }
    // A shop pays whoever set it down, on every machine: the placement
    // carries the placer's address.
    const auto& placer = g_interactHooks.placerAddress;
    std::optional<std::string> wallet;
    if (block == B_SHOP_CHEST && playerActs && placer) wallet = placer();
    const Bytes p = encodeBlockPlacePkt({cell.x, cell.y, cell.z, static_cast<uint16_t>(block), wallet});
    interactSend(p.data(), p.size());
}

// Restores the world's cascade guard when the batch ends.
struct GuardScope {
    World& w;
    std::function<bool(int, int, int)> saved;
    GuardScope(World& world, std::function<bool(int, int, int)> g) : w(world), saved(std::move(world.cascadeGuard)) {
        w.cascadeGuard = std::move(g);
    }
    ~GuardScope() { w.cascadeGuard = std::move(saved); }
};

}  // namespace

const char* editVerdictWhy(EditVerdict v) {
    switch (v) {
        case EditVerdict::Accepted: return "accepted";
        case EditVerdict::Outside: return "chunk not loaded";
        case EditVerdict::Protected: return "protected";
        case EditVerdict::Record: return "goods kept there";
        case EditVerdict::Body: return "a body in the way";
        case EditVerdict::FluidSource: return "fluid source";
        case EditVerdict::Joined: return "joined";
        case EditVerdict::Reach: return "out of reach";
        case EditVerdict::Unknown: return "unknown block";
    }
    return "refused";
}

std::vector<EditVerdict> applyEdits(World& world, const EditRequest& req, const std::vector<CellEdit>& edits) {
    std::vector<EditVerdict> verdicts(edits.size(), EditVerdict::Accepted);
    // A joined client's world follows the host: only its player's own clicks
    // go ahead (the host checks them and answers for everything else).
    // (A remote hand is judged by a host.)
    if (Network::get().isJoined() && !req.ownClick && !req.remote) {
        std::fill(verdicts.begin(), verdicts.end(), EditVerdict::Joined);
        return verdicts;
    }

    // The bodies are gathered when the first solid block is tested against
    // them: a creature breaking its way sets only Air, and gathering every
    // creature's body for each of its edits made a crowd's tick grow with
    // the square of its size.
    std::vector<BodyBox> bodies;
    bool bodiesGathered = false;
    auto inBody = [&](glm::ivec3 cell) {
        if (!bodiesGathered) {
            bodiesGathered = true;
            BodyBox me;
            if (localPlayerBody(me)) bodies.push_back(me);
            g_blockEditHooks.npcBodies(bodies);
            g_blockEditHooks.playerBodies(bodies);
            if (req.remote) dropOwnBody(bodies, req.remote->eye);
        }
        return std::any_of(bodies.begin(), bodies.end(), [&](const BodyBox& b) { return overlaps(b, cell); });
    };

    std::vector<World::CellWrite> writes;
    std::vector<size_t> accepted;
    for (size_t i = 0; i < edits.size(); ++i) {
        const CellEdit& e = edits[i];
        EditVerdict& v = verdicts[i];
        if (knownBlock(e.block) != e.block) v = EditVerdict::Unknown;
        else if (req.remote && beyondReach(*req.remote, e.cell)) v = EditVerdict::Reach;
        else if (!inWorldHeight(e.cell.y) || !world.isColumnLoaded(e.cell.x, e.cell.z)) v = EditVerdict::Outside;
        else if (req.checkProtection && !editPermitted(req.actor, e.cell)) v = EditVerdict::Protected;
        else if (refusedForRecord(world, req, e)) v = EditVerdict::Record;
        else if (refusedFluid(req, e.block)) v = EditVerdict::FluidSource;
        else if (req.checkBodies && World::isSolidType(e.block) && inBody(e.cell))
            v = EditVerdict::Body;
        if (v != EditVerdict::Accepted) continue;
        accepted.push_back(i);
        writes.push_back({e.cell, e.block, e.meta});
    }
    if (writes.empty()) return verdicts;

    std::vector<BlockType> old;
    old.reserve(accepted.size());
    for (size_t i : accepted) old.push_back(world.getBlock(edits[i].cell.x, edits[i].cell.y, edits[i].cell.z));

    {
        // A collapse or fall this batch sets off stops at cells the actor may not change.
        std::function<bool(int, int, int)> guard;
        if (req.checkProtection) {
            const std::string actor = req.actor;
            guard = [actor](int x, int y, int z) { return editPermitted(actor, glm::ivec3(x, y, z)); };
        }
        GuardScope scope(world, std::move(guard));
        world.setBlocks(writes);
    }

    g_editSaveClock.markDirty();

    const InteractHooks& h = g_interactHooks;
    for (size_t k = 0; k < accepted.size(); ++k) {
        const CellEdit& e = edits[accepted[k]];
        if (old[k] != e.block && kindCarriesRecord(old[k])) removeCellRecords(world, e.cell);
        if (req.playerActs) {
            if (e.block == B_AIR) {
                h.circuitryBlockBroken(e.cell);
                h.modBlockBroken(e.cell.x, e.cell.y, e.cell.z, old[k]);
            } else {
                // A remote hand's Shop Chest pays the wallet it named.
                if (e.block == B_SHOP_CHEST && req.remote && req.remote->wallet)
                    h.shopPlacedFor(e.cell, *req.remote->wallet);
                h.circuitryBlockPlaced(e.cell, e.block);
                h.modBlockPlaced(e.cell.x, e.cell.y, e.cell.z, e.block);
            }
        }
        if (!req.remote) {
            // A joined player's own click: where it stands goes first, on
            // the same ordered channel, and the host judges the edit from there.
            if (k == 0 && req.ownClick && g_camera && Network::get().isJoined())
                sendOwnPosition(Network::get(), *g_camera, true);
            tellOthers(e.cell, e.block, req.playerActs);
        }
    }
    return verdicts;
}
