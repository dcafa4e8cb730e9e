#include "edit/remote_edits.h"

#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "net/network.h"
#include "world/crop_timers.h"
#include "world/known_block.h"
#include "world/world.h"

namespace {

// The chunk of a cell exists and is generated, so a write lands and a read tells the truth.
void makeReady(World& world, glm::ivec3 cell) {
    if (!world.isColumnReady(cell.x, cell.z)) world.ensureChunkGenerated(floorDiv16(cell.x), floorDiv16(cell.z));
}

bool isSeedling(BlockType b) { return b == B_WHEAT_S0 || b == B_CARROT_S0 || b == B_POTATO_S0; }

bool isLaterCropStage(BlockType b) {
    switch (b) {
        case B_WHEAT_S1: case B_WHEAT_S2: case B_WHEAT_S3: case B_CARROT_S1: case B_CARROT_S2: case B_POTATO_S1:
        case B_POTATO_S2: return true;
        default: return false;
    }
}

// A field another player sowed grows here like one's own; a later stage
// keeps the cell's time; anything else ends its growing.
void followCropTimer(glm::ivec3 cell, BlockType block) {
    if (isSeedling(block)) g_cropTimers[cell] = 0.0f;
    else if (!isLaterCropStage(block)) g_cropTimers.erase(cell);
}

bool withinReach(glm::vec3 eye, glm::ivec3 cell) {
    return glm::length(glm::vec3(cell) + glm::vec3(0.5f) - eye) <= Network::EDIT_REACH;
}

}  // namespace

void applyRemoteEdit(World& world, glm::ivec3 cell, BlockType block, const std::optional<std::string>& wallet) {
    if (cell.y < 0 || cell.y >= CHUNK_H) return;
    block = knownBlock(block);
    makeReady(world, cell);
    const BlockType before = world.getBlock(cell.x, cell.y, cell.z);
    world.setBlock(cell.x, cell.y, cell.z, block);
    followCropTimer(cell, block);
    // A block that another player broke or replaced takes its record and its
    // claim along, as on the machine that broke it.
    if (before != block && kindCarriesRecord(before)) removeCellRecords(world, cell);
    const InteractHooks& h = g_interactHooks;
    // What stood there takes its circuitry record with it.
    if (before != B_AIR && before != block) h.circuitryBlockBroken(cell);
    if (block == B_AIR) {
        if (before == B_AIR) h.circuitryBlockBroken(cell);
    } else if (block == B_SHOP_CHEST && wallet) {
        h.shopPlacedFor(cell, *wallet);
    } else {
        h.circuitryBlockPlaced(cell, block);
    }
}

EditVerdict hostTakesEdit(Network& net, World& world, glm::ivec3 cell, uint16_t block,
                          const std::optional<std::string>& wallet) {
    const auto it = net.remotePlayers.find(net.editSender);
    EditVerdict v = EditVerdict::Protected;  // nobody the host knows by name acts here
    if (it != net.remotePlayers.end() && !it->second.name.empty() && net.isRegistered(net.editSender)) {
        const RemotePlayer& rp = it->second;
        EditRequest req;
        req.actor = rp.name;
        req.playerActs = true;
        req.remote = RemoteHand{glm::vec3(rp.x, rp.y, rp.z), wallet};
        // A value past the registered blocks is refused by the road as it is.
        v = applyEdits(world, req, {CellEdit{cell, static_cast<BlockType>(block)}})[0];
    }
    if (v == EditVerdict::Accepted) followCropTimer(cell, static_cast<BlockType>(block));
    else {
        net.editRefused = true;
        net.editRefusedWhy = editVerdictWhy(v);
    }
    return v;
}

void installRemoteEdits(Network& net, World& world, Camera& camera) {
    World* w = &world;
    Camera* cam = &camera;
    Network* n = &net;
    net.hooks.hostBlockAt = [w, cam, n](glm::ivec3 cell) -> std::optional<uint16_t> {
        if (cell.y < 0 || cell.y >= CHUNK_H) return uint16_t(B_AIR);
        // A chunk is generated for the answer only near someone who plays
        // here, so no stranger's packet makes the host generate far away.
        bool near = withinReach(cam->position, cell);
        for (const auto& [id, rp] : n->remotePlayers)
            if (!near && n->isRegistered(id)) near = withinReach(glm::vec3(rp.x, rp.y, rp.z), cell);
        if (near) makeReady(*w, cell);
        if (!w->isColumnReady(cell.x, cell.z)) return std::nullopt;
        return uint16_t(w->getBlock(cell.x, cell.y, cell.z));
    };
}
