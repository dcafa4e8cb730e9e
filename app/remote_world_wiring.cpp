// The shared world on a joining player: the host's world sync and its
// changed chunks, with every player's block edits taking the edit road.
#include "app/remote_world_wiring.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_set>

#include "app/host_join.h"
#include "body/camera.h"
#include "core/game_globals.h"
#include "edit/remote_edits.h"
#include "net/network.h"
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
    net.hooks.worldSyncHandler = [w, cam](const PktWorldSync& p) { onWorldSync(*w, *cam, p); };
    net.hooks.chunkDataHandler = [w](const PktChunkData& p) {
        if (!adoptReceivedChunk(*w, {p.cx, p.cz}, p.data.data(), p.data.size()))
            std::fprintf(stderr, "Network: chunk (%d, %d) from the host is damaged; dropped\n", p.cx, p.cz);
    };
    installRemoteEdits(net, world, camera);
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
