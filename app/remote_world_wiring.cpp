// The shared world on a joining player: the host's world sync and its
// changed chunks, with every player's block edits taking the edit road.
#include "app/remote_world_wiring.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_set>

#include "app/home_host.h"
#include "app/host_join.h"
#include "app/network_wiring.h"
#include "body/camera.h"
#include "core/game_globals.h"
#include "edit/remote_edits.h"
#include "items/inventory.h"
#include "items/paid_placements.h"
#include "net/network.h"
#include "npc/remote_npcs.h"
#include "world/chunk_distance.h"
#include "world/chunk_transfer.h"
#include "world/gen/structures/user_constructs.h"
#include "world/world.h"

namespace {

// Chunks around the spawn, in each direction, whose user constructs a
// newcomer is sent: as far as the farthest view reaches.
constexpr int JOIN_CONSTRUCT_RADIUS = 16;

void onWorldSync(World& world, Camera& camera, const PktWorldSync& p) {
    const Bytes bytes = encodeWorldSyncPkt(p);
    WorldConfig cfg = world.config;
    glm::vec3 spawn(0.0f);
    if (!readWorldSync(bytes.data(), bytes.size(), cfg, spawn)) return;
    world.resetChunks(&cfg);
    // A spawn no body could stand at is no spawn: the player stays put.
    const bool usable = std::isfinite(spawn.x) && std::isfinite(spawn.y) && std::isfinite(spawn.z) &&
                        std::fabs(spawn.x) < 3.0e7f && std::fabs(spawn.z) < 3.0e7f && spawn.y > -64.0f &&
                        spawn.y < 512.0f;
    if (usable) {
        camera.position = spawn;
        // A walking body lands at once on the spawn column, as at the start
        // of play, instead of falling from the host's starting height.
        if (camera.walking) {
            world.ensureChunkGenerated(floorDiv16(static_cast<int>(std::floor(spawn.x))),
                                       floorDiv16(static_cast<int>(std::floor(spawn.z))));
            camera.verticalVelocity = 0.0f;
            camera.standOnGround(&world);
        }
        g_spawnPoint = camera.position;
    }
    std::ostringstream line;
    line << "Network: world sync received, seed=" << cfg.seed << " spawn=(" << spawn.x << "," << spawn.y << ","
         << spawn.z << ")\n";
    std::fputs(line.str().c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

void installRemoteWorldHandlers(Network& net, World& world, Camera& camera) {
    World* w = &world;
    Camera* cam = &camera;
    Network* n = &net;
    net.hooks.worldSyncHandler = [w, cam](const PktWorldSync& p) {
        noteHostWorldArrived();
        g_paidPlacements.clear();
        onWorldSync(*w, *cam, p);
        // A newcomer keeps none of its own NPCs: the host's arrive with the
        // next snapshots.
        if (g_npcs) remoteNpcs().dropAll(*g_npcs);
    };
    net.hooks.chunkDataHandler = [w](const PktChunkData& p) {
        if (!adoptReceivedChunk(*w, {p.cx, p.cz}, p.data.data(), p.data.size()))
            std::fprintf(stderr, "Network: chunk (%d, %d) from the host is damaged; dropped\n", p.cx, p.cz);
    };
    installRemoteEdits(net, world, camera);
    // A placement the host refused is given back, once, and only one this
    // game sent and paid for; the copy's cell goes back to what it held
    // (the host's true block follows when the host holds the chunk).
    net.hooks.placeRefusedHandler = [w](const PktPlaceRefused& p) {
        const glm::ivec3 cell(p.x, p.y, p.z);
        const std::optional<PaidPlacement> paid = g_paidPlacements.refused(cell, static_cast<BlockType>(p.block));
        if (!paid) return;
        if (w->getBlock(cell.x, cell.y, cell.z) == paid->block) applyRemoteEdit(*w, cell, paid->before);
        if (g_inventory) refundPlacement(*g_inventory, g_playerInv, *paid);
    };
    // On the host a player's edit takes the road every edit takes, under its
    // name; a joined machine follows what its host sends. Then the host's
    // homes: a deed placed claims one, a deed broken gives it up.
    net.hooks.blockPlaceHandler = [w, n](const PktBlockPlace& p) {
        const uint32_t sender = n->editSender;
        if (n->isHosting()) hostTakesEdit(*n, *w, {p.x, p.y, p.z}, p.block, p.wallet);
        else applyRemoteEdit(*w, {p.x, p.y, p.z}, static_cast<BlockType>(p.block), p.wallet);
        claimPlacedHomeDeed(*n, *w, p, sender);
    };
    net.hooks.blockBreakHandler = [w, n](int32_t x, int32_t y, int32_t z) {
        const uint32_t sender = n->editSender;
        if (n->isHosting()) hostTakesEdit(*n, *w, {x, y, z}, B_AIR, std::nullopt);
        else applyRemoteEdit(*w, {x, y, z}, B_AIR);
        unclaimBrokenHome(*n, sender, x, y, z);
    };
    // Only a player who joined by name acts on the host's world; what it may
    // change there is the road's to say, and a home deed goes only where its
    // player may found a home.
    net.hooks.hostMayEdit = [n, w](uint32_t id, glm::ivec3 cell, const uint16_t* block) {
        const auto it = n->remotePlayers.find(id);
        if (it == n->remotePlayers.end() || it->second.name.empty() || !n->isRegistered(id)) return false;
        return homeDeedMayGo(*n, *w, id, cell, block);
    };
    net.hooks.joinChunks = [w, n] {
        std::vector<PktChunkData> out;
        std::unordered_set<ChunkPos, ChunkPosHash> sent;
        forEachEditedChunk(*w, [&](ChunkPos pos, const std::vector<uint8_t>& packed) {
            out.push_back({pos.x, pos.z, packed});
            sent.insert(pos);
        });
        // The newcomer has none of the construct files the host's placements
        // name and generates without them: the chunks they write into around
        // the spawn travel whole.
        PktWorldSync sync;
        decodeWorldSync(ByteSpan(n->worldSyncTemplate), sync);
        const int cx = chunkOfCoord(sync.spawnX, 0), cz = chunkOfCoord(sync.spawnZ, 0);
        for (const ChunkPos& pos : userConstructChunksNear(*w, cx, cz, JOIN_CONSTRUCT_RADIUS)) {
            if (!sent.insert(pos).second) continue;
            std::vector<uint8_t> packed = packChunkAt(*w, pos);
            if (!packed.empty()) out.push_back({pos.x, pos.z, std::move(packed)});
        }
        return out;
    };
}
