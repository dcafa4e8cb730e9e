// The shared world on loopback: a joining player gets the host's world, the
// mod lists are compared on both sides, every block edit reaches every
// player after the host's checks, and the host's surroundings reach clients.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <thread>

#include "app/autosave.h"
#include "app/claims_wiring.h"
#include "environment/crops/crop_growth.h"
#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "app/home_host.h"
#include "app/host_commands.h"
#include "app/player_authority.h"
#include "app/world_session.h"
#include "app/host_join.h"
#include "app/mod_list_check.h"
#include "app/network_wiring.h"
#include "net/own_position.h"
#include "app/environment/weather_step.h"
#include "app/remote_environment.h"
#include "app/remote_world_wiring.h"
#include "circuitry/circuitry.h"
#include "edit/remote_edits.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "guilds/admin_link.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/home_data.h"
#include "guilds/home_regions.h"
#include "guilds/server_files.h"
#include "input/console.h"
#include "input/place_block.h"
#include "items/inventory.h"
#include "items/paid_placements.h"
#include "items/player_inventory.h"
#include "input/console/console_commands.h"
#include "items/player_file_hooks.h"
#include "world/persistence/temp_dir.h"
#include "input/use/use_hooks.h"
#include "world/save_all.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "loopback.h"
#include "npc/npc_manager.h"
#include "world/chunk_transfer.h"
#include "world/crop_timers.h"
#include "world/constructs/construct_loader.h"
#include "world/gen/gen_noise.h"
#include "world/gen/structures/user_constructs.h"
#include "world/world.h"

// Last: zlib's headers define FAR, a name the game's headers use.
#include <zlib.h>

namespace {

// Every cell of the chunks within radius of chunk (0, 0), generated where needed.
size_t differingCells(World& a, World& b, int radius) {
    size_t diff = 0;
    for (int cx = -radius; cx <= radius; ++cx)
        for (int cz = -radius; cz <= radius; ++cz) {
            a.ensureChunkGenerated(cx, cz);
            b.ensureChunkGenerated(cx, cz);
            for (int y = 0; y < CHUNK_H; ++y)
                for (int lz = 0; lz < CHUNK_W; ++lz)
                    for (int lx = 0; lx < CHUNK_W; ++lx) {
                        const int x = cx * 16 + lx, z = cz * 16 + lz;
                        if (a.getBlock(x, y, z) != b.getBlock(x, y, z)) ++diff;
                    }
        }
    return diff;
}

// A world sync as a host with these settings sends it.
PktWorldSync syncOf(const WorldConfig& cfg, glm::vec3 spawn) {
    std::array<uint8_t, Network::WORLD_SYNC_BYTES> bytes{};
    fillWorldSyncTemplate(bytes, cfg, spawn);
    PktWorldSync p;
    EXPECT_TRUE(decodeWorldSync(ByteSpan(bytes.data(), bytes.size()), p));
    return p;
}

// The world a host plays, with the settings its world sync carries.
struct HostWorld {
    World world{WorldThreads::None};
    Camera camera;
    void publish(Network& net, glm::vec3 spawn) {
        camera.position = spawn;
        fillWorldSyncTemplate(net.worldSyncTemplate, world.config, spawn);
    }
};

struct JoinedClient {
    World world{WorldThreads::None};
    Camera camera;
    Network* net = nullptr;
};

// A host with its world and a whole client, both with the game's handlers.
struct SharedWorld : ::testing::Test {
    Loopback lb;
    HostWorld host;
    JoinedClient bob;
    Network* savedInstance = nullptr;

    void SetUp() override {
        savedInstance = g_networkInstance;
        g_networkInstance = &lb.host;
        g_editSaveClock = EditSaveClock{};
    }
    void TearDown() override {
        g_networkInstance = savedInstance;
        g_blockEditHooks.claimRefuses = BlockEditHooks{}.claimRefuses;
        g_blockEditHooks.npcBodies = BlockEditHooks{}.npcBodies;
        g_blockEditHooks.playerBodies = BlockEditHooks{}.playerBodies;
        g_interactHooks.circuitryBlockPlaced = InteractHooks{}.circuitryBlockPlaced;
        g_interactHooks.circuitryBlockBroken = InteractHooks{}.circuitryBlockBroken;
        g_interactHooks.sendToPeers = sendToOtherPlayers;
    }
    void hostHandlers() { installRemoteWorldHandlers(lb.host, host.world, host.camera); }
    // Bob joins and waits for his world sync.
    void joinBob() {
        bob.net = &lb.join("Bob");
        installRemoteWorldHandlers(*bob.net, bob.world, bob.camera);
        ASSERT_TRUE(lb.pumpUntil([&] { return bob.net->localId != 0; }));
    }
    void bobSends(const Bytes& b) { bob.net->sendPacket(bob.net->serverPeer, b.data(), b.size(), true); }
};

TEST_F(SharedWorld, TheWorldSyncMovesTheJoinerIntoTheHostsWorld) {
    host.world.config.seed = 1337;
    host.world.config.heightMultiplier = 90.0f;
    host.world.config.flatWorld = true;
    host.publish(lb.host, {0.5f, 83.0f, 0.5f});
    hostHandlers();
    bob.world.config.constructs.push_back({"house.construct", true, 10, 0});
    bob.world.config.grassRadius = 33.0f;
    testing::internal::CaptureStdout();
    joinBob();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Network: world sync received, seed=1337 spawn=(0.5,83,0.5)\n"), std::string::npos) << out;
    EXPECT_EQ(bob.world.config.heightMultiplier, 90.0f);
    EXPECT_TRUE(bob.world.config.flatWorld);
    EXPECT_TRUE(bob.world.config.constructs.empty());
    EXPECT_EQ(bob.world.config.grassRadius, 33.0f);
    EXPECT_EQ(bob.camera.position, glm::vec3(0.5f, 83.0f, 0.5f));

    // A second sync with another seed: every chunk goes, the player moves.
    bob.world.ensureChunkGenerated(0, 0);
    ASSERT_TRUE(bob.world.isColumnLoaded(0, 0));
    WorldConfig other = host.world.config;
    other.seed = 99;
    const PktWorldSync again = syncOf(other, {40.0f, 83.0f, 0.5f});
    testing::internal::CaptureStdout();
    bob.net->hooks.worldSyncHandler(again);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("seed=99 spawn=(40,83,0.5)"), std::string::npos);
    EXPECT_FALSE(bob.world.isColumnLoaded(0, 0));
    EXPECT_EQ(bob.world.config.seed, 99);
    EXPECT_EQ(bob.camera.position.x, 40.0f);

    // A walking body lands on the spawn column at once, not from the host's
    // starting height.
    bob.camera.walking = true;
    testing::internal::CaptureStdout();
    bob.net->hooks.worldSyncHandler(syncOf(other, {40.5f, 200.0f, 0.5f}));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bob.camera.position.x, 40.5f);
    EXPECT_LT(bob.camera.position.y, 200.0f);
    EXPECT_FALSE(bob.camera.collidesWithWorld(&bob.world));
    EXPECT_TRUE(bob.world.isSolid(40, static_cast<int>(std::floor(bob.camera.position.y)) - 1, 0));
    EXPECT_EQ(g_spawnPoint, bob.camera.position);
}

TEST_F(SharedWorld, SettingsFromAHostAreBroughtIntoTheCreateWorldRanges) {
    WorldConfig bad;
    bad.heightMultiplier = 1.0e9f;
    bad.waterLevel = -70000;
    bad.biomeSize = -3.0f;
    bad.pyramidRarity = 0;
    bad.terraceSteps = 1 << 30;
    PktWorldSync ws = syncOf(bad, {0.0f, 1.0e9f, 0.0f});
    // The wire's floats are finite; the settings head is raw bytes and may not be.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&ws.settingsHead[offsetof(WorldConfig, terrainScale)], &nan, 4);
    installRemoteWorldHandlers(lb.host, host.world, host.camera);  // any endpoint's slot
    const glm::vec3 before = host.camera.position;
    lb.host.hooks.worldSyncHandler(ws);
    const WorldConfig& c = host.world.config;
    EXPECT_EQ(c.terrainScale, WorldConfig{}.terrainScale);
    EXPECT_EQ(c.heightMultiplier, WorldSliders::heightMultiplier(1.0f));
    EXPECT_EQ(c.waterLevel, WorldSliders::waterLevel(0.0f));
    EXPECT_EQ(c.biomeSize, 0.0f);
    EXPECT_EQ(c.pyramidRarity, WorldSliders::pyramidRarity(0.0f));
    EXPECT_EQ(c.terraceSteps, WorldSliders::terraceSteps(1.0f));
    EXPECT_EQ(host.camera.position, before);  // no spawn to stand at
}

TEST(ChunkTransfer, OnlyDataThatUnpacksToExactlyOneChunkIsTaken) {
    World w{WorldThreads::None};
    auto c = std::make_unique<Chunk>(ChunkPos{3, -2});
    c->set(5, B_STONE);
    c->setWater(9, 7);
    c->meta[5] = 3;
    const std::vector<uint8_t> good = packChunkForTransfer(*c);
    ASSERT_TRUE(adoptReceivedChunk(w, {3, -2}, good.data(), good.size()));
    EXPECT_TRUE(w.hasStoredChunk({3, -2}));

    auto packed = [](size_t rawBytes, uint8_t fill) {
        std::vector<uint8_t> raw(rawBytes, fill), out(compressBound(rawBytes));
        uLongf len = out.size();
        compress2(out.data(), &len, raw.data(), raw.size(), 1);
        out.resize(len);
        return out;
    };
    const std::vector<uint8_t> cut(good.begin(), good.end() - 4);
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } bad[] = {
        {"empty", {}},
        {"not zlib", std::vector<uint8_t>(200, 0x5A)},
        {"cut short", cut},
        {"one byte short of a chunk", packed(CHUNK_TRANSFER_RAW_BYTES - 1, 0)},
        {"one byte over a chunk", packed(CHUNK_TRANSFER_RAW_BYTES + 1, 0)},
        {"a bomb", packed(64u << 20, 0)},
    };
    for (const auto& row : bad) {
        EXPECT_FALSE(adoptReceivedChunk(w, {7, 7}, row.data.data(), row.data.size())) << row.name;
        EXPECT_FALSE(w.hasStoredChunk({7, 7})) << row.name;
    }
    // Unknown block values and levels past a source are brought back in range.
    std::vector<uint8_t> raw(CHUNK_TRANSFER_RAW_BYTES, 0);
    raw[0] = 0xFF, raw[1] = 0xFF;                 // block 65535
    raw[2 * CHUNK_CELLS] = 200;                   // water level
    std::fill(raw.end() - CHUNK_CELLS, raw.end(), 255);
    std::vector<uint8_t> z(compressBound(raw.size()));
    uLongf len = z.size();
    compress2(z.data(), &len, raw.data(), raw.size(), 1);
    auto back = std::make_unique<Chunk>(ChunkPos{});
    ASSERT_TRUE(unpackTransferredChunk(z.data(), len, *back));
    EXPECT_EQ(back->get(0), B_AIR);
    EXPECT_LE(back->water(0), 8);
}

TEST_F(SharedWorld, AJoinerGetsEveryCellTheHostChanged) {
    WorldConfig& cfg = host.world.config;
    cfg.seed = 4242;
    cfg.terrainScale = 0.04f;
    cfg.heightMultiplier = 90.0f;
    cfg.waterLevel = 100;
    cfg.ridgePeaks = 0.8f;
    cfg.terracing = 0.4f;
    cfg.erosionStrength = 0.2f;
    cfg.foothills = 0.9f;
    cfg.biomeSize = 0.3f;
    cfg.domainWarp = 20.0f;
    cfg.dungeonsAndRuins = false;
    host.world.resetChunks(&cfg);
    host.publish(lb.host, {0.5f, 120.0f, 0.5f});
    hostHandlers();
    // 30 edits before the join: 20 that stream out with their chunks, 10 in
    // chunks still loaded.
    auto edit = [&](int i) {
        const int x = (i * 37) % 140 - 70, z = (i * 53) % 140 - 70, y = 60 + i;
        host.world.ensureChunkGenerated(floorDiv16(x), floorDiv16(z));
        host.world.setBlock(x, y, z, i % 3 ? B_STONE : B_AIR);
    };
    for (int i = 0; i < 20; ++i) edit(i);
    host.world.streamOut(10000, 10000);
    ASSERT_GT(host.world.storedChunkCount(), 0u);
    for (int i = 20; i < 30; ++i) edit(i);

    size_t chunksSent = 0;
    forEachEditedChunk(host.world, [&](ChunkPos, const std::vector<uint8_t>&) { ++chunksSent; });
    joinBob();
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.world.storedChunkCount() == chunksSent; }, 20.0));
    EXPECT_EQ(bob.world.config.seed, 4242);
    EXPECT_EQ(differingCells(host.world, bob.world, 4), 0u);
}

TEST_F(SharedWorld, TheHostsUserConstructsReachAJoinerWithoutTheirFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dm_join_constructs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ConstructDef d;
    d.sizeX = 5, d.sizeY = 4, d.sizeZ = 3;
    d.blocks.assign(5 * 4 * 3, B_STONE);
    d.blocks[0] = B_GOLD_BLOCK;
    // Where a construct's hosts lie follows from its name, a path holding
    // this process's id: one name in about 180 would place none within three
    // chunks of the spawn, where the test looks. Take the first name that
    // places one there, whatever the id.
    WorldConfig cfg = host.world.config;
    cfg.flatWorld = true;
    std::string path;
    for (int k = 0; path.empty(); ++k) {
        const std::string name = (dir / ("tower" + std::to_string(k) + ".vcs")).string();
        const WorldConfig::ConstructPlacement p{name, true, 10, 0};
        for (int i = -3; i <= 3 && path.empty(); ++i)
            for (int j = -3; j <= 3 && path.empty(); ++j)
                if (constructSite(p, i, j, GenNoise::forThisThread(), cfg).verdict == ConstructSite::Placed)
                    path = name;
    }
    d.name = path;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ConstructLoader::save(path, d));
    // A copy: the world's workers read its settings until the reset stops them.
    cfg.constructs = {{path, true, 10, 0}};
    host.world.resetChunks(&cfg);
    host.publish(lb.host, {0.5f, 100.0f, 0.5f});
    hostHandlers();
    const std::vector<ChunkPos> near = userConstructChunksNear(host.world, 0, 0, 3);
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(near.empty());
    // The joiner's own files are gone: it could never generate them itself.
    fs::remove_all(dir);
    testing::internal::CaptureStderr();
    joinBob();
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.world.hasStoredChunk(near.back()); }, 20.0));
    size_t gold = 0, diff = 0;
    for (const ChunkPos& p : near) {
        bob.world.ensureChunkGenerated(p.x, p.z);
        for (int y = 90; y < 110; ++y)
            for (int lz = 0; lz < 16; ++lz)
                for (int lx = 0; lx < 16; ++lx) {
                    const int x = p.x * 16 + lx, z = p.z * 16 + lz;
                    gold += host.world.getBlock(x, y, z) == B_GOLD_BLOCK;
                    diff += host.world.getBlock(x, y, z) != bob.world.getBlock(x, y, z);
                }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(gold, 0u);
    EXPECT_EQ(diff, 0u);
    EXPECT_TRUE(bob.world.config.constructs.empty());
}

// Bob stands at the spawn; Cid watches what the host passes on.
struct EditTable : SharedWorld {
    RawPlayer* cid = nullptr;
    uint32_t cidId = 0;
    const glm::vec3 eye{0.5f, 100.0f, 0.5f};
    void SetUp() override {
        SharedWorld::SetUp();
        host.publish(lb.host, eye);
        hostHandlers();
        joinBob();
        cid = &lb.rawJoined("Cid", &cidId);
        bobSends(encodePlayerState({0, eye.x, eye.y, eye.z, 0, 0}));
        ASSERT_TRUE(lb.pumpUntil([&] { return lb.host.remotePlayers[bob.net->localId].y == eye.y; }));
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) host.world.ensureChunkGenerated(cx, cz);
    }
};

// Through the game's own frame step: the edits a poll brings re-mesh their
// chunk once, however many there are.
TEST_F(EditTable, AnEditBurstMeshesItsChunkOncePerPoll) {
    World* savedWorld = g_mainWorld;
    Camera* savedCam = g_camera;
    g_mainWorld = &host.world;
    g_camera = &host.camera;
    installNetworkWiring();
    installNetworkHandlers(Network::get());
    int meshes = 0;
    host.world.onMeshBuilt = [&](Chunk& c, bool) { meshes += c.pos == ChunkPos{0, 0}; };
    // Forty cells inside chunk (0, 0), away from its borders, within reach.
    std::vector<glm::ivec3> cells;
    for (int i = 0; i < 40; ++i) cells.push_back({3 + i % 10, 101 + i / 10, 3});
    for (const glm::ivec3& c : cells) bobSends(encodeBlockPlacePkt({c.x, c.y, c.z, B_COBBLESTONE, {}}));
    auto placed = [&] {
        int n = 0;
        for (const glm::ivec3& c : cells) n += host.world.getBlock(c.x, c.y, c.z) == B_COBBLESTONE;
        return n;
    };
    int pollsWithEdits = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (placed() < 40 && std::chrono::steady_clock::now() < end) {
        bob.net->poll();
        const int before = placed();
        const int meshesBefore = meshes;
        pollNetwork();
        if (placed() > before) {
            ++pollsWithEdits;
            EXPECT_EQ(meshes - meshesBefore, 1) << (placed() - before) << " edits in one poll";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(placed(), 40);
    EXPECT_LT(pollsWithEdits, 40) << "every edit came in a poll of its own: nothing was batched";
    host.world.onMeshBuilt = nullptr;
    g_mainWorld = savedWorld;
    g_camera = savedCam;
}

TEST_F(EditTable, TheHostAppliesAndPassesOnOnlyWhatItsChecksAllow) {
    const glm::ivec3 guarded{3, 99, 3};
    g_blockEditHooks.claimRefuses = [&](glm::ivec3 cell, const std::string&) { return cell == guarded; };
    host.world.setBlock(guarded.x, guarded.y, guarded.z, B_STONE);
    const uint16_t unknown = static_cast<uint16_t>(BUILTIN_BLOCK_COUNT + g_dynBlockNames.size());
    RawPlayer& stranger = lb.raw(nullptr);  // connected, never said hello
    host.world.ensureChunkGenerated(2, 0);     // the far cell's chunk: its truth is known

    struct Row {
        const char* name;
        Bytes sent;
        glm::ivec3 cell;
        bool accepted;
        bool fromStranger = false;
    };
    const Row rows[] = {
        {"placement", encodeBlockPlacePkt({2, 101, 0, B_COBBLESTONE, {}}), {2, 101, 0}, true},
        {"break", encodeBlockBreakPkt({2, 101, 0}), {2, 101, 0}, true},
        {"protected cell", encodeBlockBreakPkt({guarded.x, guarded.y, guarded.z}), guarded, false},
        {"unregistered block", encodeBlockPlacePkt({1, 101, 1, unknown, {}}), {1, 101, 1}, false},
        {"y = 300", encodeBlockPlacePkt({0, 300, 0, B_STONE, {}}), {0, 300, 0}, false},
        {"out of reach", encodeBlockPlacePkt({40, 100, 0, B_STONE, {}}), {40, 100, 0}, false},
        {"no hello", encodeBlockPlacePkt({1, 102, 1, B_STONE, {}}), {1, 102, 1}, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_editSaveClock = EditSaveClock{};
        cid->received.clear();
        stranger.received.clear();
        std::vector<Bytes> toBob;
        bob.net->hooks.blockPlaceHandler = [&](const PktBlockPlace& p) { toBob.push_back(encodeBlockPlacePkt(p)); };
        bob.net->hooks.blockBreakHandler = [&](int32_t x, int32_t y, int32_t z) { toBob.push_back(encodeBlockBreakPkt({x, y, z})); };
        const BlockType before = r.cell.y < 256 ? host.world.getBlock(r.cell.x, r.cell.y, r.cell.z) : B_AIR;
        if (r.fromStranger) stranger.send(r.sent);
        else bobSends(r.sent);
        if (r.accepted) {
            ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(r.sent[0]).empty(); }));
            EXPECT_EQ(cid->ofType(r.sent[0]).front(), r.sent);
            EXPECT_EQ(host.world.getBlock(r.cell.x, r.cell.y, r.cell.z), r.sent[0] == PKT_BLOCK_PLACE ? B_COBBLESTONE : B_AIR);
            EXPECT_TRUE(g_editSaveClock.dirty());
            EXPECT_TRUE(toBob.empty());
            continue;
        }
        // The true block goes back to the sender; nobody else hears of it.
        auto& answers = r.fromStranger ? stranger.received : toBob;
        ASSERT_TRUE(lb.pumpUntil([&] {
            if (r.fromStranger) stranger.service();
            return !answers.empty();
        }));
        const Bytes truth = before == B_AIR ? encodeBlockBreakPkt({r.cell.x, r.cell.y, r.cell.z})
                                            : encodeBlockPlacePkt({r.cell.x, r.cell.y, r.cell.z, before, {}});
        EXPECT_EQ(answers.back(), truth);
        if (r.cell.y < 256) {
            EXPECT_EQ(host.world.getBlock(r.cell.x, r.cell.y, r.cell.z), before);
        }
        EXPECT_TRUE(cid->ofType(PKT_BLOCK_PLACE).empty());
        EXPECT_TRUE(cid->ofType(PKT_BLOCK_BREAK).empty());
        EXPECT_FALSE(g_editSaveClock.dirty());
    }
}

TEST_F(EditTable, NoTruthIsGuessedForAChunkTheHostDoesNotHold) {
    // Far from every player: refused for reach, and the host, without the
    // chunk, sends nothing back rather than Air.
    std::vector<Bytes> toBob;
    bob.net->hooks.blockBreakHandler = [&](int32_t x, int32_t y, int32_t z) { toBob.push_back(encodeBlockBreakPkt({x, y, z})); };
    bob.net->hooks.blockPlaceHandler = [&](const PktBlockPlace& p) { toBob.push_back(encodeBlockPlacePkt(p)); };
    bobSends(encodeBlockBreakPkt({900, 60, 900}));
    bobSends(encodeBlockPlacePkt({1, 101, 1, B_STONE, {}}));  // a fence: accepted and relayed
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
    lb.pumpUntil([] { return false; }, 0.2);
    EXPECT_TRUE(toBob.empty());
    EXPECT_FALSE(host.world.isColumnLoaded(900, 900));
    EXPECT_TRUE(cid->ofType(PKT_BLOCK_BREAK).empty());
}

// A joined player's edit takes the road every edit takes, under the player's
// name and from where the host last heard it stood. Each refusal (the road's
// verdict through the installed slot, then the same edit sent over loopback)
// leaves the host's world as it was, passes nothing on, and puts the
// sender's own copy back with the host's block.
TEST_F(EditTable, EveryRefusalOfTheRoadPutsTheSendersCopyBack) {
    const uint32_t bobId = bob.net->localId;
    const glm::ivec3 guarded{3, 99, 3}, chest{1, 101, 2}, creature{2, 101, 1};
    g_blockEditHooks.claimRefuses = [&](glm::ivec3 cell, const std::string& actor) {
        return cell == guarded && actor == "Bob";
    };
    // A creature stands in one cell; Bob's own body, as the host last heard
    // of it, round his eye.
    g_blockEditHooks.playerBodies = BlockEditHooks{}.playerBodies;  // the seam below holds every body
    g_blockEditHooks.npcBodies = [&](std::vector<BodyBox>& out) {
        out.push_back({glm::vec3(creature) + glm::vec3(0.2f, 0.0f, 0.2f), glm::vec3(creature) + glm::vec3(0.8f, 1.8f, 0.8f)});
        const RemotePlayer& rp = lb.host.remotePlayers[bobId];
        const glm::vec3 at(rp.x, rp.y, rp.z);
        out.push_back({at - glm::vec3(0.3f, 1.6f, 0.3f), at + glm::vec3(0.3f, 0.2f, 0.3f)});
    };
    host.world.setBlock(guarded.x, guarded.y, guarded.z, B_STONE);
    host.world.setBlock(chest.x, chest.y, chest.z, B_CHEST);
    host.world.chests[chest];  // the host's own chest, with its contents' record
    const uint16_t unknown = static_cast<uint16_t>(BUILTIN_BLOCK_COUNT + g_dynBlockNames.size());
    const glm::vec3 far{40.5f, 100.0f, 0.5f};  // over chunk (2, 0), which the host does not hold
    for (int cx = -1; cx <= 2; ++cx) bob.world.ensureChunkGenerated(cx, 0);
    bob.world.ensureChunkGenerated(0, -1);

    struct Row {
        const char* name;
        glm::ivec3 cell;
        uint16_t block;  // Air: a break
        EditVerdict verdict;
        glm::vec3 standsAt;
        BlockType bobsCopy;  // what Bob's own click left in his world
    };
    const Row rows[] = {
        {"a creature's body", creature, B_GLASS, EditVerdict::Body, eye, B_GLASS},
        {"a chest the host keeps", chest, B_AIR, EditVerdict::Record, eye, B_AIR},
        {"a lava source", {1, 101, -1}, B_LAVA, EditVerdict::FluidSource, eye, B_LAVA},
        {"a protected cell", guarded, B_AIR, EditVerdict::Protected, eye, B_AIR},
        {"a chunk the host does not hold", {41, 100, 2}, B_GLASS, EditVerdict::Outside, far, B_GLASS},
        {"out of reach", {20, 101, 0}, B_GLASS, EditVerdict::Reach, eye, B_GLASS},
        {"an unknown block", {1, 101, 1}, unknown, EditVerdict::Unknown, eye, B_GLASS},
    };
    auto standAt = [&](glm::vec3 at) {
        bobSends(encodePlayerState({0, at.x, at.y, at.z, 0, 0}));
        ASSERT_TRUE(lb.pumpUntil([&] { return lb.host.remotePlayers[bobId].x == at.x; }));
    };
    auto packet = [](glm::ivec3 c, uint16_t b) {
        return b == B_AIR ? encodeBlockBreakPkt({c.x, c.y, c.z}) : encodeBlockPlacePkt({c.x, c.y, c.z, b, {}});
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(standAt(r.standsAt));
        const bool held = host.world.isColumnLoaded(r.cell.x, r.cell.z);
        const BlockType before = host.world.getBlock(r.cell.x, r.cell.y, r.cell.z);
        g_editSaveClock = EditSaveClock{};
        // The road's verdict, and the installed slot's refusal, for Bob's hand.
        lb.host.editSender = bobId;
        EXPECT_EQ(hostTakesEdit(lb.host, host.world, r.cell, r.block, std::nullopt), r.verdict);
        lb.host.editRefused = false;
        if (r.block == B_AIR) lb.host.hooks.blockBreakHandler(r.cell.x, r.cell.y, r.cell.z);
        else lb.host.hooks.blockPlaceHandler({r.cell.x, r.cell.y, r.cell.z, r.block, {}});
        EXPECT_TRUE(lb.host.editRefused);
        lb.host.editRefused = false;
        lb.host.editSender = 0;
        EXPECT_EQ(host.world.isColumnLoaded(r.cell.x, r.cell.z), held);
        EXPECT_EQ(host.world.getBlock(r.cell.x, r.cell.y, r.cell.z), before);
        EXPECT_FALSE(g_editSaveClock.dirty());

        // Over the wire: Bob's click changed his copy first; the host's answer puts it back.
        cid->received.clear();
        bob.world.setBlock(r.cell.x, r.cell.y, r.cell.z, r.bobsCopy);
        bobSends(packet(r.cell, r.block));
        ASSERT_TRUE(lb.pumpUntil([&] { return bob.world.getBlock(r.cell.x, r.cell.y, r.cell.z) != r.bobsCopy; }));
        // The host told the truth of its own world (for the chunk it did not
        // hold, generated for the answer beside the player), and kept it.
        EXPECT_EQ(bob.world.getBlock(r.cell.x, r.cell.y, r.cell.z), host.world.getBlock(r.cell.x, r.cell.y, r.cell.z));
        if (held) EXPECT_EQ(host.world.getBlock(r.cell.x, r.cell.y, r.cell.z), before);
        else EXPECT_NE(host.world.getBlock(r.cell.x, r.cell.y, r.cell.z), B_GLASS);
        lb.pumpUntil([] { return false; }, 0.1);
        EXPECT_TRUE(cid->ofType(PKT_BLOCK_PLACE).empty());
        EXPECT_TRUE(cid->ofType(PKT_BLOCK_BREAK).empty());
        EXPECT_FALSE(g_editSaveClock.dirty());
    }
    EXPECT_TRUE(host.world.chests.count(chest));

    // What the road takes from Bob: water (a bucket pours it), and a block
    // where the host last saw his own body (his machine tested that).
    ASSERT_NO_FATAL_FAILURE(standAt(eye));
    const struct {
        const char* name;
        glm::ivec3 cell;
        BlockType block;
    } taken[] = {
        {"water", {1, 101, -1}, B_WATER},
        {"where his own body was last heard of", {0, 99, 0}, B_GLASS},
    };
    for (const auto& t : taken) {
        SCOPED_TRACE(t.name);
        g_editSaveClock = EditSaveClock{};
        cid->received.clear();
        bobSends(packet(t.cell, t.block));
        ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
        EXPECT_EQ(cid->ofType(PKT_BLOCK_PLACE).front(), packet(t.cell, t.block));
        EXPECT_EQ(host.world.getBlock(t.cell.x, t.cell.y, t.cell.z), t.block);
        EXPECT_TRUE(g_editSaveClock.dirty());
    }
}

TEST_F(EditTable, ASmartBlockBrokenByAClientLosesItsStateEverywhere) {
    Circuitry& circ = Circuitry::get();
    g_interactHooks.circuitryBlockPlaced = [&](glm::ivec3 c, BlockType b) { circ.notifyBlockPlaced(c, b); };
    g_interactHooks.circuitryBlockBroken = [&](glm::ivec3 c) { circ.notifyBlockBroken(c); };
    const glm::ivec3 cell{1, 101, 2};
    // Placed by Bob: the host and every other machine register the computer.
    bobSends(encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_COMPUTER_BLOCK, {}}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
    EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_COMPUTER_BLOCK);
    ASSERT_TRUE(circ.computers.count(cell));
    bobSends(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_BREAK).empty(); }));
    EXPECT_FALSE(circ.computers.count(cell));
    EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_AIR);
}

TEST_F(EditTable, AHostOnlyChangeReachesTheClientAsABlockPacket) {
    bob.world.ensureChunkGenerated(0, 0);
    const glm::ivec3 cell{5, 110, 5};
    EditRequest req;  // no actor: a host-only system
    req.checkBodies = false;
    const auto verdicts = applyEdits(host.world, req, {{cell, B_GLASS}});
    ASSERT_EQ(verdicts, std::vector<EditVerdict>{EditVerdict::Accepted});
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.world.getBlock(cell.x, cell.y, cell.z) == B_GLASS; }));
    EXPECT_EQ(cid->ofType(PKT_BLOCK_PLACE).size(), 1u);
}

// What a player reports of itself: its eye (raised by body height - 0.2 while
// walking), its view, and the id the host gave it (the host's is 0).
TEST_F(SharedWorld, APlayersOwnReportCarriesItsIdAndEye) {
    hostHandlers();
    joinBob();
    Camera cam;
    cam.position = {10.5f, 70.0f, -3.5f};
    cam.yaw = 30.0f;
    cam.pitch = -12.0f;
    const struct {
        const char* name;
        Network* net;
        bool walking;
        uint32_t id;
        float y;
    } rows[] = {
        {"host flying", &lb.host, false, 0u, 70.0f},
        {"host walking", &lb.host, true, 0u, 70.0f + (cam.bodyHeight - 0.2f)},
        {"client walking", bob.net, true, bob.net->localId, 70.0f + (cam.bodyHeight - 0.2f)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        cam.walking = r.walking;
        EXPECT_EQ(ownPlayerState(*r.net, cam), (PktPlayerState{r.id, 10.5f, r.y, -3.5f, 30.0f, -12.0f}));
    }
    // Single player: nothing leaves.
    Network offline;
    int sent = 0;
    offline.sendSeam = [&](ENetPeer*, const uint8_t*, size_t, bool) { ++sent; };
    sendOwnPosition(offline, cam);
    EXPECT_EQ(sent, 0);
}

// A handycam one player picks up with E is taken out of every other
// player's world too, whether the host or a joined player carries it off.
TEST_F(EditTable, AHandycamPickedUpLeavesTheOtherPlayersWorlds) {
    Circuitry& c = Circuitry::get();
    const glm::ivec3 spot{2, 101, 2};
    bob.world.ensureChunkGenerated(0, 0);
    const struct {
        const char* who;
        Network* picker;
        World* own;
        World* other;
    } rows[] = {
        {"the host", &lb.host, &host.world, &bob.world},
        {"a joined player", bob.net, &bob.world, &host.world},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.who);
        for (World* w : {&host.world, &bob.world}) w->setBlock(spot.x, spot.y, spot.z, B_HANDYCAM);
        g_networkInstance = r.picker;
        c.world = c.readWorld = r.own;
        // The picker's record of it, as its placement leaves one.
        c.blockTypes[spot] = B_HANDYCAM;
        c.handycams[spot].name = "HC-001";
        const size_t breaksAtCid = cid->ofType(PKT_BLOCK_BREAK).size();
        ASSERT_TRUE(c.eKeyHandycam(spot, B_HANDYCAM, eye, glm::vec3(0, 0, 1), 1.0f));
        EXPECT_EQ(r.own->getBlock(spot.x, spot.y, spot.z), B_AIR);
        EXPECT_TRUE(lb.pumpUntil([&] { return r.other->getBlock(spot.x, spot.y, spot.z) == B_AIR; }));
        EXPECT_TRUE(lb.pumpUntil([&] { return cid->ofType(PKT_BLOCK_BREAK).size() > breaksAtCid; }));
        c.handycams.clear();
        c.handycamNames.clear();
        c.blockTypes.clear();
        c.handycamCarried = c.handycamThrown = false;
        c.nextHandycamId = 1;
    }
    c.world = c.readWorld = nullptr;
}

// The host judges a joined player's clicks by where that player last said it
// stands: until its frame reports through the game's wiring, its edits at the
// spawn are out of reach; afterwards they are applied and passed on.
TEST_F(EditTable, AJoinedPlayersFrameReportsPutItsClicksWithinReach) {
    lb.host.remotePlayers[bob.net->localId].y = 0.0f;  // as before any report
    const glm::ivec3 cell{2, 99, 0};
    host.world.setBlock(cell.x, cell.y, cell.z, B_STONE);
    std::vector<Bytes> toBob;
    bob.net->hooks.blockPlaceHandler = [&](const PktBlockPlace& p) { toBob.push_back(encodeBlockPlacePkt(p)); };
    bobSends(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !toBob.empty(); }));
    EXPECT_EQ(toBob.back(), encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_STONE, {}}));

    Camera* savedCam = g_camera;
    World* savedWorld = g_mainWorld;
    g_networkInstance = bob.net;
    g_camera = &bob.camera;
    g_mainWorld = &bob.world;
    bob.camera.walking = true;
    bob.camera.position = {0.5f, 98.4f, 0.5f};  // feet; the eye near 100
    const float eyeY = bob.camera.eye().y;
    installNetworkWiring();
    sendOwnPositionNow();
    const bool reported = lb.pumpUntil([&] { return lb.host.remotePlayers[bob.net->localId].y == eyeY; });
    g_camera = savedCam;
    g_mainWorld = savedWorld;
    g_networkInstance = &lb.host;
    ASSERT_TRUE(reported);
    bobSends(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_BREAK).empty(); }));
    EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_AIR);
}

// Bob's own clicks, made with the game's globals pointing at his machine.
struct BobsHands {
    Camera* savedCam = g_camera;
    World* savedWorld = g_world;
    World* savedMain = g_mainWorld;
    Inventory* savedInv = g_inventory;
    PlayerInventory* savedBag = g_playerInv;
    std::string savedName = g_localUsername;
    Inventory hotbar;
    PlayerInventory bag;
    BobsHands(JoinedClient& bob, Network& host) : host_(host) {
        g_networkInstance = bob.net;
        g_camera = &bob.camera;
        g_world = g_mainWorld = &bob.world;
        g_inventory = &hotbar;
        g_playerInv = &bag;
        g_localUsername = "Bob";
        g_paidPlacements.clear();
        // Walking at the spawn, five Stone in slot 2.
        bob.camera.walking = true;
        bob.camera.position = {0.5f, 99.0f, 0.5f};
        hotbar.slots[2].block = B_STONE;
        hotbar.slots[2].count = 5;
    }
    ~BobsHands() {
        g_camera = savedCam;
        g_world = savedWorld;
        g_mainWorld = savedMain;
        g_inventory = savedInv;
        g_playerInv = savedBag;
        g_localUsername = savedName;
        g_networkInstance = &host_;
        g_paidPlacements.clear();
    }
    // The right button on the top face of the cell below `cell` (Dirt under
    // Air in Bob's copy), Stone held in slot 2.
    void placeStoneAt(glm::ivec3 cell) {
        World& w = *g_world;
        w.setBlock(cell.x, cell.y - 1, cell.z, B_DIRT);
        w.setBlock(cell.x, cell.y, cell.z, B_AIR);
        hotbar.selected = 2;
        RaycastHit hit;
        hit.hit = true;
        hit.block = cell - glm::ivec3(0, 1, 0);
        hit.normal = {0, 1, 0};
        placeRoad(hit, g_camera->eye());
    }

private:
    Network& host_;
};

// The host judges a joined player's own click from where the player stood
// when it clicked: its position goes first, on the same ordered channel,
// whatever the host last heard (a report lost on a busy machine, or none yet).
TEST_F(EditTable, AnOwnClickIsJudgedFromWhereThePlayerStoodWhenItClicked) {
    const uint32_t bobId = bob.net->localId;
    const struct {
        const char* name;
        glm::vec3 hostHeard;
        bool reported;
    } rows[] = {
        {"no report yet", {0.0f, 0.0f, 0.0f}, false},
        {"a stale report far away", {300.5f, 100.0f, 300.5f}, true},
    };
    int x = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const glm::ivec3 cell{2 + x++, 101, -2};
        RemotePlayer& rp = lb.host.remotePlayers[bobId];
        rp.x = r.hostHeard.x;
        rp.y = r.hostHeard.y;
        rp.z = r.hostHeard.z;
        rp.reported = r.reported;
        bob.world.ensureChunkGenerated(0, -1);
        cid->received.clear();
        {
            BobsHands hands(bob, lb.host);
            hands.placeStoneAt(cell);
            EXPECT_EQ(bob.world.getBlock(cell.x, cell.y, cell.z), B_STONE);
            EXPECT_EQ(hands.hotbar.slots[2].count, 4);
        }
        ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
        EXPECT_EQ(cid->ofType(PKT_BLOCK_PLACE).front(), encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_STONE, {}}));
        EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_STONE);
        EXPECT_TRUE(lb.host.remotePlayers[bobId].reported);
        EXPECT_EQ(lb.host.remotePlayers[bobId].y, bob.camera.eye().y);
    }
}

// A placement the host refuses is given back to the slot it came from, and
// Bob's copy of the cell goes back to the host's; the host says why, once,
// in its log.
TEST_F(EditTable, ARefusedPlacementIsGivenBackAndTheHostSaysWhy) {
    const glm::ivec3 cell{20, 101, 0};  // farther than any hand reaches from the spawn
    bob.world.ensureChunkGenerated(1, 0);
    cid->received.clear();
    BobsHands hands(bob, lb.host);
    const BlockType hostHas = host.world.getBlock(cell.x, cell.y, cell.z);
    ASSERT_NE(hostHas, B_STONE);
    testing::internal::CaptureStdout();
    hands.placeStoneAt(cell);
    EXPECT_EQ(hands.hotbar.slots[2].count, 4);
    EXPECT_EQ(g_paidPlacements.size(), 1u);
    const bool back = lb.pumpUntil([&] { return hands.hotbar.slots[2].count == 5; });
    lb.pumpUntil([] { return false; }, 0.1);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(back);
    EXPECT_EQ(hands.hotbar.slots[2].block, B_STONE);
    EXPECT_EQ(bob.world.getBlock(cell.x, cell.y, cell.z), hostHas);
    EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), hostHas);
    EXPECT_TRUE(cid->ofType(PKT_BLOCK_PLACE).empty());
    EXPECT_EQ(g_paidPlacements.size(), 0u);
    EXPECT_NE(log.find("Network: player " + std::to_string(bob.net->localId) + "'s placement at (20, 101, 0) refused (out of reach)"),
              std::string::npos)
        << log;
}

// Nothing but a refusal of a placement Bob's game sent and paid for gives
// anything back: refusals the host never sent it, a second copy of one, and
// the type sent to the host by a player (which the host neither reads nor
// passes on) mint nothing.
TEST_F(EditTable, NoRefusalMintsABlock) {
    const glm::ivec3 cell{2, 101, 2};
    bob.world.ensureChunkGenerated(0, 0);
    BobsHands hands(bob, lb.host);
    auto stone = [&] {
        int n = 0;
        for (const HotbarSlot& s : hands.hotbar.slots) n += s.block == B_STONE ? s.count : 0;
        for (const BagSlot& s : hands.bag.bag) n += s.block == B_STONE ? s.count : 0;
        return n;
    };
    auto fromHost = [&](const PktPlaceRefused& p) {
        const Bytes b = encodePlaceRefused(p);
        bob.net->handlePacket(bob.net->serverPeer, b.data(), b.size());
    };
    // Bob places one, which the host takes.
    cid->received.clear();
    hands.placeStoneAt(cell);
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
    ASSERT_EQ(stone(), 4);
    fromHost({9, 101, 9, B_STONE});            // a cell he never placed at
    fromHost({cell.x, cell.y, cell.z, B_DIRT});  // a block he never placed
    EXPECT_EQ(stone(), 4);
    EXPECT_EQ(bob.world.getBlock(cell.x, cell.y, cell.z), B_STONE);
    // A player sends the host the refusal type: read by nobody, passed on to nobody.
    const Bytes forged = encodePlaceRefused({cell.x, cell.y, cell.z, B_STONE});
    cid->received.clear();
    bobSends(forged);
    cid->send(forged);
    lb.pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(stone(), 4);
    EXPECT_TRUE(cid->ofType(PKT_PLACE_REFUSED).empty());
    // The host's one refusal of it gives it back once; a copy gives nothing.
    fromHost({cell.x, cell.y, cell.z, B_STONE});
    EXPECT_EQ(stone(), 5);
    fromHost({cell.x, cell.y, cell.z, B_STONE});
    EXPECT_EQ(stone(), 5);
}

// A player flooding the host with edits it refuses gets a few lines in the
// host's log, not one a packet.
TEST_F(EditTable, AFloodOfRefusedEditsLogsAFewLines) {
    size_t refusals = 0;
    bob.net->hooks.placeRefusedHandler = [&](const PktPlaceRefused&) { ++refusals; };
    testing::internal::CaptureStdout();
    cid->received.clear();
    for (int i = 0; i < 300; ++i) bobSends(encodeBlockPlacePkt({500 + i, 101, 0, B_STONE, {}}));
    const bool answered = lb.pumpUntil([&] { return refusals == 300; });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(answered) << refusals;
    size_t lines = 0;
    for (size_t at = log.find("refused ("); at != std::string::npos; at = log.find("refused (", at + 1)) ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, static_cast<size_t>(RefusalLog::BURST) + 2);
    EXPECT_TRUE(cid->ofType(PKT_BLOCK_PLACE).empty());
}

// Crops are the host's to grow: a field Bob sows grows on the host, every
// stage reaches the players as a block packet, and Bob's own frame grows nothing.
TEST_F(EditTable, CropsGrowOnTheHostAndReachEveryPlayer) {
    g_cropTimers.clear();
    std::mt19937 rng{7};
    const glm::ivec3 cell{1, 101, 1};
    bobSends(encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_WHEAT_S0, {}}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_PLACE).empty(); }));
    ASSERT_TRUE(g_cropTimers.count(cell));
    bob.world.ensureChunkGenerated(0, 0);
    bob.world.setBlock(cell.x, cell.y, cell.z, B_WHEAT_S0);  // Bob's own click put it there

    const CropWeather summerRain{1, 0.5f, 0.0f};  // 90 a step: one stage each
    growCrops(host.world, summerRain, rng);
    EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_WHEAT_S1);
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.world.getBlock(cell.x, cell.y, cell.z) == B_WHEAT_S1; }));
    ASSERT_TRUE(lb.pumpUntil([&] { return cid->ofType(PKT_BLOCK_PLACE).size() == 2; }));
    EXPECT_EQ(cid->ofType(PKT_BLOCK_PLACE).back(), encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_WHEAT_S1, {}}));

    // On Bob's machine, joined, the same step changes nothing.
    g_networkInstance = bob.net;
    g_cropTimers[cell] = 1000.0f;
    growCrops(bob.world, summerRain, rng);
    g_networkInstance = &lb.host;
    EXPECT_EQ(bob.world.getBlock(cell.x, cell.y, cell.z), B_WHEAT_S1);
    // Broken by Bob: the host stops growing the cell.
    bobSends(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_BREAK).empty(); }));
    EXPECT_FALSE(g_cropTimers.count(cell));
}

TEST(ModListCheck, MissingNamesAreExactAndInTheRequiredOrder) {
    const struct {
        std::vector<std::string> required, have, missing;
    } rows[] = {
        {{"a", "b"}, {"b", "a", "c"}, {}},
        {{"a"}, {}, {"a"}},
        {{"a", "b"}, {"a"}, {"b"}},
        {{"Alpha"}, {"alpha"}, {"Alpha"}},
        {{"x", "y", "z"}, {"y"}, {"x", "z"}},
        {{}, {"q"}, {}},
    };
    for (const auto& r : rows) EXPECT_EQ(missingMods(r.required, r.have), r.missing);
}

TEST(ModListCheck, AClientAnswersWithItsListOrLeaves) {
    Loopback lb;
    lb.host.requiredMods = {"a", "b"};
    std::vector<std::vector<std::string>> heard;
    lb.host.hooks.clientModListHandler = [&](uint32_t, const std::vector<std::string>& m) { heard.push_back(m); };
    Network& bob = lb.join("Bob");
    installModListCheck(bob, [] { return std::vector<std::string>{"b", "a", "c"}; });
    ASSERT_TRUE(lb.pumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(encodeNameList(PKT_CLIENT_MOD_LIST, {{"b", "a", "c"}}), (Bytes{34, 'b', '\n', 'a', '\n', 'c', 0}));

    g_questNotifs.clear();
    lb.host.requiredMods = {"a"};
    Network& eve = lb.join("Eve");
    installModListCheck(eve, [] { return std::vector<std::string>{}; });
    ASSERT_TRUE(lb.pumpUntil([&] { return eve.serverPeer == nullptr; }));
    ASSERT_GE(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, "  Missing: a");
    EXPECT_EQ(g_questNotifs[1].text, "Missing mods \xE2\x80\x94 cannot join!");
    EXPECT_EQ(heard.size(), 1u);  // Eve sent no list
    ASSERT_TRUE(lb.pumpUntil([&] {
        for (const auto& [id, rp] : lb.host.remotePlayers)
            if (rp.name == "Eve") return false;
        return true;
    }));
    g_questNotifs.clear();
}

TEST(ModListCheck, TheHostKicksAPlayerWhoseListLacksAMod) {
    Loopback lb;
    lb.host.requiredMods = {"a", "b"};
    installModListCheck(lb.host, [] { return std::vector<std::string>{"a", "b"}; });
    std::vector<std::string> hostEvents;
    lb.host.hooks.gameEventHandler = [&](const std::string& t) { hostEvents.push_back(t); };
    RawPlayer& ann = lb.rawJoined("Ann");
    uint32_t samId = 0;
    RawPlayer& sam = lb.rawJoined("Sam", &samId);
    ann.received.clear();
    sam.send(encodeNameList(PKT_CLIENT_MOD_LIST, {{"a"}}));
    ASSERT_TRUE(lb.pumpUntil([&] { return sam.disconnected; }));
    ASSERT_EQ(ann.ofType(PKT_GAME_EVENT).size(), 1u);
    EXPECT_EQ(ann.ofType(PKT_GAME_EVENT)[0], encodeGameEvent("Sam was kicked: missing mods"));
    EXPECT_EQ(hostEvents, std::vector<std::string>{"Sam was kicked: missing mods"});
    ASSERT_EQ(sam.ofType(PKT_KICK).size(), 1u);
    EXPECT_EQ(sam.ofType(PKT_KICK)[0], encodeTextPkt(PKT_KICK, "Missing required mods: [b]"));

    // A list from a peer the host has no record of kicks nobody it knows.
    ann.received.clear();
    lb.host.hooks.clientModListHandler(samId + 100, {"a"});
    ASSERT_TRUE(lb.pumpUntil([&] { return !ann.ofType(PKT_GAME_EVENT).empty(); }));
    EXPECT_EQ(ann.ofType(PKT_GAME_EVENT)[0], encodeGameEvent("A player was kicked: missing mods"));
    EXPECT_FALSE(ann.disconnected);
    EXPECT_TRUE(ann.ofType(PKT_KICK).empty());
}

TEST(RemoteEnvironment, AClientFollowsTheHostsValuesBroughtIntoRange) {
    Network client;  // neither hosting nor joined: a client's handlers
    World world{WorldThreads::None};
    installRemoteEnvironmentHandlers(client, world);
    SeasonSystem& cal = *SeasonSystem::get();
    const struct {
        uint8_t seasonByte;
        int16_t day;
        int wantDay, wantSeason;
    } seasons[] = {{3, 365, 5, 0}, {0, 180, 180, 2}, {1, -5, 355, 3}, {0, 359, 359, 3}, {2, -32768, 352, 3}};
    for (const auto& s : seasons) {
        client.hooks.seasonHandler(s.seasonByte, s.day);
        EXPECT_EQ(cal.day, s.wantDay) << s.day;
        EXPECT_EQ(cal.season, s.wantSeason) << s.day;
    }
    WeatherSystem& weather = *WeatherSystem::get();
    client.hooks.weatherHandler(WT_BLIZZARD);
    EXPECT_EQ(weather.currentType, WT_BLIZZARD);
    client.hooks.weatherHandler(9);
    EXPECT_EQ(weather.currentType, WT_BLIZZARD);
    client.hooks.dayTimeHandler(0.75f);
    EXPECT_EQ(world.sky.timeOfDay, 0.75f);
    client.hooks.dayTimeHandler(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.sky.timeOfDay, 0.75f);

    // The host only sends these: a time of day reaching it changes nothing.
    Loopback lb;
    World hostWorld{WorldThreads::None};
    installRemoteEnvironmentHandlers(lb.host, hostWorld);
    hostWorld.sky.timeOfDay = 0.3f;
    lb.host.hooks.dayTimeHandler(0.9f);
    EXPECT_EQ(hostWorld.sky.timeOfDay, 0.3f);
    weather.forceWeather(WT_CLEAR);
}

TEST(RemoteEnvironment, AClientHeldInBlizzardForAMinuteChangesNoBlockOfItsOwn) {
    Loopback lb;
    Network& bob = lb.join("Bob");
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.localId != 0; }));
    World world{WorldThreads::None};
    Camera camera;
    camera.position = glm::vec3(8.0f, 120.0f, 8.0f);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) world.ensureChunkGenerated(cx, cz);
    std::vector<BlockType> before;
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z)
            for (int y = 0; y < CHUNK_H; ++y) before.push_back(world.getBlock(x, y, z));
    installRemoteEnvironmentHandlers(bob, world);
    Network* savedNet = g_networkInstance;
    World* savedWorld = g_world;
    Camera* savedCam = g_camera;
    g_networkInstance = &bob;
    g_world = &world;
    g_camera = &camera;
    // The host repeats its weather every second; the frames run at 60 a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame % 60 == 0) bob.hooks.weatherHandler(WT_BLIZZARD);
        weatherAndSeasonStep(1.0f / 60.0f);
    }
    EXPECT_EQ(WeatherSystem::get()->currentType, WT_BLIZZARD);
    size_t i = 0, changed = 0;
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z)
            for (int y = 0; y < CHUNK_H; ++y) changed += world.getBlock(x, y, z) != before[i++];
    EXPECT_EQ(changed, 0u);
    g_networkInstance = savedNet;
    g_world = savedWorld;
    g_camera = savedCam;
    WeatherSystem::get()->forceWeather(WT_CLEAR);
}

// The game's start-up wiring fills every slot of this shared world.
TEST(RemoteWorldWiring, TheGamesInstallerFillsTheSlots) {
    World world{WorldThreads::None};
    Camera camera;
    World* savedWorld = g_mainWorld;
    Camera* savedCam = g_camera;
    g_mainWorld = &world;
    g_camera = &camera;
    Network net;
    Network* savedNet = g_networkInstance;
    g_networkInstance = &net;
    installNetworkWiring();
    installNetworkHandlers(Network::get());
    EXPECT_TRUE(net.hooks.worldSyncHandler && net.hooks.chunkDataHandler && net.hooks.blockPlaceHandler && net.hooks.blockBreakHandler);
    EXPECT_TRUE(net.hooks.hostMayEdit && net.hooks.hostBlockAt && net.hooks.joinChunks);
    EXPECT_TRUE(net.hooks.modListHandler && net.hooks.clientModListHandler);
    EXPECT_TRUE(net.hooks.weatherHandler && net.hooks.seasonHandler && net.hooks.dayTimeHandler && net.hooks.circuitStateHandler);
    // A placement through the installed slot lands in the running game's world.
    net.hooks.blockPlaceHandler({3, 150, 3, B_GLASS, {}});
    EXPECT_EQ(world.getBlock(3, 150, 3), B_GLASS);
    g_mainWorld = savedWorld;
    g_camera = savedCam;
    g_networkInstance = savedNet;
}

TEST(RemoteEnvironment, AHologramOf31CharactersArrivesWhole) {
    Loopback lb;
    Network& bob = lb.join("Bob");
    NPCManager npcs;
    NPCManager* saved = g_npcs;
    g_npcs = &npcs;
    installNetworkHandlers(bob);
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.localId != 0; }));
    const std::string text(31, 'h');
    lb.host.sendHologramSync(1, 2, 3, text);
    ASSERT_TRUE(lb.pumpUntil([&] { return !npcs.holograms.empty(); }));
    EXPECT_EQ(npcs.holograms[0].text, text);
    EXPECT_EQ(glm::vec3(npcs.holograms[0].r, npcs.holograms[0].g, npcs.holograms[0].b), glm::vec3(0.2f, 1.0f, 0.8f));
    g_npcs = saved;
}

}  // namespace

// The start-up wiring of the players' copies and of the console's way to the
// host, put back as it was afterwards.
struct HostWiring {
    InputHooks input = g_inputHooks;
    AdminLinkHooks admin = g_adminLinkHooks;
    GroupPermsHooks perms = g_groupPermsHooks;
    ConsoleHooks console = g_consoleHooks;
    HostWiring() {
        installPlayerAuthorityWiring();
        installHostCommandWiring();
    }
    ~HostWiring() {
        g_inputHooks = input;
        g_adminLinkHooks = admin;
        g_groupPermsHooks = perms;
        g_consoleHooks = console;
    }
};

// The last protection copy a bare player received, as a client reads it.
struct CopySeen {
    GroupPerms groups;
    BlockPermManager claims;
    explicit CopySeen(const RawPlayer& r) {
        const auto copies = r.ofType(PKT_PROTECTION_COPY);
        PktProtectionCopy p;
        if (copies.empty() || !decodeProtectionCopy(ByteSpan(copies.back()), p)) return;
        groups.readGroups(p.groups);
        groups.readRegions(p.regions);
        claims.read(p.claims);
    }
};

// A line sent to the player after everything before it: the reliable channel
// keeps the order, so once it has arrived nothing sent before is missing.
void sendMarker(Loopback& lb, uint32_t to, RawPlayer& r) {
    const Bytes end = encodeTextPkt(PKT_HOST_REPLY, "end");
    ASSERT_TRUE(lb.host.sendToPeer(to, end.data(), end.size(), true));
    ASSERT_TRUE(lb.pumpUntil([&] { return !r.received.empty() && r.received.back() == end; }));
}

// The host's check of a joined player's break asks the block claims under the
// name he joined with; his own claimed block breaks, and its claim and its
// record go with it, so no next block in the cell inherits them, and every
// player's copy loses the claim.
TEST_F(EditTable, AClaimedBlockBreaksOnlyForItsOwnerOnTheHost) {
    installBlockClaims();
    const HostWiring wiring;
    BlockPermManager& bp = BlockPermManager::get();
    bp.clear();
    const glm::ivec3 cell{2, 101, 2};
    struct Row {
        const char* owner;
        bool accepted;
    };
    for (const Row& r : {Row{"Ann", false}, Row{"Bob", true}}) {
        SCOPED_TRACE(r.owner);
        ASSERT_EQ(bp.claim(cell, r.owner), "");
        host.world.setBlock(cell.x, cell.y, cell.z, B_BILLBOARD);
        host.world.billboards[cell] = BillboardData{};
        // The copy a new claim sends (as the claim wiring does).
        cid->received.clear();
        g_groupPermsHooks.changed();
        ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_PROTECTION_COPY).empty(); }));
        ASSERT_NE(CopySeen(*cid).claims.find(cell), nullptr);
        std::vector<Bytes> toBob;
        bob.net->hooks.blockPlaceHandler = [&](const PktBlockPlace& p) { toBob.push_back(encodeBlockPlacePkt(p)); };
        cid->received.clear();
        bobSends(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
        if (r.accepted) {
            ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_BREAK).empty(); }));
            EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_AIR);
            EXPECT_EQ(bp.find(cell), nullptr);
            EXPECT_FALSE(host.world.billboards.count(cell));
            sendMarker(lb, cidId, *cid);
            ASSERT_EQ(cid->ofType(PKT_PROTECTION_COPY).size(), 1u);
            EXPECT_EQ(CopySeen(*cid).claims.find(cell), nullptr);
        } else {
            ASSERT_TRUE(lb.pumpUntil([&] { return !toBob.empty(); }));  // the true block goes back
            EXPECT_EQ(host.world.getBlock(cell.x, cell.y, cell.z), B_BILLBOARD);
            ASSERT_NE(bp.find(cell), nullptr);
            EXPECT_EQ(bp.find(cell)->owner, "Ann");
            EXPECT_TRUE(host.world.billboards.count(cell));
            // Nothing changed, so no copy went out.
            sendMarker(lb, cidId, *cid);
            EXPECT_TRUE(cid->ofType(PKT_PROTECTION_COPY).empty());
            bp.removeACL(cell);
        }
    }
    g_useHooks.claimCell = UseHooks{}.claimCell;
    g_saveHooks.saveClaims = SaveAllHooks{}.saveClaims;
    bp.clear();
}

namespace {
// A joined player's Home Deed is claimed on the host for the name it joined
// with; another player may not build inside, the lock moves that player out,
// and the owner's break gives the area back.
TEST_F(EditTable, AJoinedPlayersHomeIsHeldByTheHost) {
    g_homes.clear();
    GroupPerms::get() = GroupPerms{};
    std::vector<std::string> toBob;
    bob.net->hooks.hostReplyHandler = [&](const std::string& t) { toBob.push_back(t); };
    const glm::ivec3 deed{1, 99, 1};
    for (int y = 99; y <= 102; ++y) host.world.setBlock(deed.x, y, deed.z, B_AIR);
    bobSends(encodeBlockPlacePkt({deed.x, deed.y, deed.z, B_HOME_DEED, std::nullopt}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !toBob.empty(); }));
    ASSERT_EQ(g_homes.count("Bob"), 1u);
    const HomeData home = g_homes["Bob"];
    EXPECT_EQ(home.deedPos, deed);
    EXPECT_EQ(home.regionMin, glm::ivec3(-9, 99, -9));
    EXPECT_EQ(toBob[0].rfind("Home claimed (open area", 0), 0u) << toBob[0];
    ASSERT_EQ(GroupPerms::get().regions.size(), 1u);
    EXPECT_EQ(GroupPerms::get().regions[0].name, "Bob's Home");

    // Cid, near by, is refused inside: the host's true cell goes back.
    RemotePlayer& cidAt = lb.host.remotePlayers[cidId];
    cidAt.x = 2.5f, cidAt.y = 101.6f, cidAt.z = 2.5f, cidAt.reported = true;
    host.world.setBlock(2, 101, 2, B_AIR);
    cid->received.clear();
    cid->send(encodeBlockPlacePkt({2, 101, 2, B_STONE, std::nullopt}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !cid->ofType(PKT_BLOCK_BREAK).empty(); }));
    EXPECT_EQ(host.world.getBlock(2, 101, 2), B_AIR);

    // Locked, the home puts Cid outside its low corner, once.
    g_homes["Bob"].locked = true;
    ejectRemoteIntruders(lb.host, &host.world);
    ejectRemoteIntruders(lb.host, &host.world);
    // A last line after both steps: in order on the reliable channel.
    const Bytes end = encodeTextPkt(PKT_HOST_REPLY, "end");
    lb.host.sendToPeer(cidId, end.data(), end.size(), true);
    ASSERT_TRUE(lb.pumpUntil([&] { return cid->ofType(PKT_HOST_REPLY).size() == 2; }));
    EXPECT_EQ(cid->ofType(PKT_HOST_REPLY)[1], end);
    ASSERT_EQ(cid->ofType(PKT_TELEPORT).size(), 1u);
    EXPECT_EQ(cid->ofType(PKT_HOST_REPLY)[0], encodeTextPkt(PKT_HOST_REPLY, "Bob's home is locked. You cannot enter."));
    PktTeleport t;
    const Bytes tp = cid->ofType(PKT_TELEPORT)[0];
    ASSERT_TRUE(decodeTeleport(ByteSpan(tp.data(), tp.size()), t));
    EXPECT_EQ(t.x, -10.5f);
    EXPECT_EQ(t.z, -10.5f);
    EXPECT_GE(t.y, 100.0f);

    // Bob breaks his own deed: the home and its region go.
    toBob.clear();
    bobSends(encodeBlockBreakPkt({deed.x, deed.y, deed.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return !toBob.empty(); }));
    EXPECT_TRUE(g_homes.empty());
    EXPECT_TRUE(GroupPerms::get().regions.empty());
    EXPECT_EQ(toBob[0], "Home deed removed \xE2\x80\x94 region unclaimed.");
}
}  // namespace

namespace {
// Bob's home held by the host, and Bob's own console, whose host-owned lines
// go to the host through the game's wiring.
struct HomeLines : EditTable {
    const glm::ivec3 deed{1, 99, 1};
    std::string savedName;
    World* savedWorld = nullptr;
    void SetUp() override {
        EditTable::SetUp();
        savedName = g_localUsername;
        savedWorld = g_world;
        g_world = &host.world;  // "/home info" scores the host's world
        g_homes.clear();
        GroupPerms::get() = GroupPerms{};
        installHostCommands(lb.host);
        installHostCommands(*bob.net);  // the host's answers go to his console
    }
    void TearDown() override {
        g_localUsername = savedName;
        g_world = savedWorld;
        g_homes.clear();
        GroupPerms::get() = GroupPerms{};
        BlockPermManager::get().clear();
        EditTable::TearDown();
    }
    // Bob places his deed; the host claims the home for him.
    void placeBobsDeed() {
        for (int y = 99; y <= 102; ++y) host.world.setBlock(deed.x, y, deed.z, B_AIR);
        g_consoleHistory.clear();
        bobSends(encodeBlockPlacePkt({deed.x, deed.y, deed.z, B_HOME_DEED, std::nullopt}));
        ASSERT_TRUE(lb.pumpUntil([&] { return g_homes.count("Bob") && !g_consoleHistory.empty(); }));
        EXPECT_EQ(g_consoleHistory[0].rfind("Home claimed (open area", 0), 0u) << g_consoleHistory[0];
    }
    // A bare player's report of where its eye is, once the host has it.
    void reportAt(Loopback& at, RawPlayer& r, uint32_t id, glm::vec3 eyeAt) {
        r.send(encodePlayerState({0, eyeAt.x, eyeAt.y, eyeAt.z, 0, 0}));
        ASSERT_TRUE(at.pumpUntil([&] {
            const RemotePlayer& rp = at.host.remotePlayers[id];
            return rp.x == eyeAt.x && rp.y == eyeAt.y && rp.z == eyeAt.z;
        }));
    }
    // Bob types a line into his own console (his game is the joined one while
    // he types); what his console shows once `answers` lines came back.
    std::vector<std::string> bobTypes(Loopback& at, Network& his, const std::string& line, size_t answers = 1) {
        g_localUsername = "Bob";
        g_consoleHistory.clear();
        g_networkInstance = &his;
        consoleExecute(line);
        g_networkInstance = &at.host;
        at.pumpUntil([&] { return g_consoleHistory.size() >= 1 + answers; });
        return g_consoleHistory;
    }
    // Cid places stone in the cell; true when the host took it.
    bool cidPlaces(glm::ivec3 cell) {
        host.world.setBlock(cell.x, cell.y, cell.z, B_AIR);
        cid->received.clear();
        cid->send(encodeBlockPlacePkt({cell.x, cell.y, cell.z, B_STONE, std::nullopt}));
        lb.pumpUntil([&] {
            return host.world.getBlock(cell.x, cell.y, cell.z) == B_STONE || !cid->ofType(PKT_BLOCK_BREAK).empty();
        });
        return host.world.getBlock(cell.x, cell.y, cell.z) == B_STONE;
    }
};

// What Bob types into his console about his home runs on the host for his
// name: his guest may build, the lock puts a stranger out once, with the
// reason, and leaves the guest be; unlocked, the stranger stays. His break of
// the deed takes the home out of every player's copy.
TEST_F(HomeLines, HomeLinesTypedOnAJoinedConsoleRunOnTheHost) {
    const HostWiring wiring;
    ASSERT_NO_FATAL_FAILURE(placeBobsDeed());
    uint32_t danId = 0;
    RawPlayer& dan = lb.rawJoined("Dan", &danId);
    ASSERT_NO_FATAL_FAILURE(reportAt(lb, *cid, cidId, {4.5f, 101.6f, 4.5f}));
    ASSERT_NO_FATAL_FAILURE(reportAt(lb, dan, danId, {3.5f, 101.6f, 3.5f}));

    const glm::ivec3 cell{2, 101, 2};
    EXPECT_FALSE(cidPlaces(cell));
    g_editSaveClock = EditSaveClock{};
    std::vector<std::string> said = bobTypes(lb, *bob.net, "/home invite Cid");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "> /home invite Cid");
    // This host holds no server files: the change lives in its memory.
    EXPECT_EQ(said[1], "Added Cid to group 'home_Bob' (not saved: not hosting)");
    EXPECT_EQ(GroupPerms::get().groupMembers("home_Bob"), (std::vector<std::string>{"Bob", "Cid"}));
    // The guests are in the group files; nothing waits for the host's save.
    EXPECT_FALSE(g_editSaveClock.dirty());
    EXPECT_TRUE(cidPlaces(cell));

    g_editSaveClock = EditSaveClock{};
    said = bobTypes(lb, *bob.net, "/home lock");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "Your home is now LOCKED. Non-guests will be ejected on entry.");
    EXPECT_TRUE(g_homes["Bob"].locked);
    // The lock is the player file's alone: the host saves soon.
    EXPECT_TRUE(g_editSaveClock.dirty());
    dan.received.clear();
    cid->received.clear();
    // Three lock steps: Dan is sent out in the first, and not again.
    for (int step = 0; step < 3; ++step) ejectRemoteIntruders(lb.host, &host.world);
    ASSERT_NO_FATAL_FAILURE(sendMarker(lb, danId, dan));
    ASSERT_NO_FATAL_FAILURE(sendMarker(lb, cidId, *cid));
    ASSERT_EQ(dan.ofType(PKT_TELEPORT).size(), 1u);
    ASSERT_EQ(dan.ofType(PKT_HOST_REPLY).size(), 2u);
    EXPECT_EQ(dan.ofType(PKT_HOST_REPLY)[0], encodeTextPkt(PKT_HOST_REPLY, "Bob's home is locked. You cannot enter."));
    PktTeleport t;
    const Bytes tp = dan.ofType(PKT_TELEPORT)[0];
    ASSERT_TRUE(decodeTeleport(ByteSpan(tp.data(), tp.size()), t));
    EXPECT_EQ(t.x, -10.5f);
    EXPECT_EQ(t.z, -10.5f);
    EXPECT_TRUE(cid->ofType(PKT_TELEPORT).empty());
    EXPECT_EQ(cid->ofType(PKT_HOST_REPLY).size(), 1u);  // the marker alone

    said = bobTypes(lb, *bob.net, "/home unlock");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "Your home is now UNLOCKED. Anyone can enter.");
    ASSERT_NO_FATAL_FAILURE(reportAt(lb, dan, danId, {3.5f, 101.6f, 3.5f}));
    dan.received.clear();
    for (int step = 0; step < 3; ++step) ejectRemoteIntruders(lb.host, &host.world);
    ASSERT_NO_FATAL_FAILURE(sendMarker(lb, danId, dan));
    EXPECT_TRUE(dan.ofType(PKT_TELEPORT).empty());
    EXPECT_EQ(dan.ofType(PKT_HOST_REPLY).size(), 1u);

    // His deed broken: the home and its region leave every player's copy.
    cid->received.clear();
    bobSends(encodeBlockBreakPkt({deed.x, deed.y, deed.z}));
    ASSERT_TRUE(lb.pumpUntil([&] { return g_homes.empty(); }));
    ASSERT_NO_FATAL_FAILURE(sendMarker(lb, cidId, *cid));
    ASSERT_FALSE(cid->ofType(PKT_PROTECTION_COPY).empty());
    const CopySeen seen(*cid);
    EXPECT_TRUE(seen.groups.regions.empty());
    EXPECT_FALSE(seen.groups.groups.count("home_Bob"));
}

// The working folder of a game, for one test.
struct InFolder {
    std::filesystem::path was = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& p) { std::filesystem::current_path(p); }
    ~InFolder() { std::filesystem::current_path(was); }
};
// The server files are let go of when the game ends, however it ends.
struct HeldServerFiles {
    ~HeldServerFiles() { releaseServerFiles(); }
};

// A joined player's home is the host's to keep: after he quits and the host
// saves and quits, the host's world entered again has his deed, box, guests
// and lock, and he, joining again under his name, owns it.
TEST_F(HomeLines, TheHostsFilesKeepAJoinedPlayersHome) {
    const HostWiring wiring;
    installBlockClaims();  // the deed is its owner's to break
    installPlayerFileHooks();
    installGroupPermHooks();
    const TempDir dir;
    const InFolder in(dir.path);
    const HeldServerFiles held;
    ASSERT_TRUE(loadServerFiles("saves"));
    std::string savePath = "saves/Shared.vxl";
    GroupPerms::get().playedWorld = GroupPerms::worldOf(savePath);
    BlockPermManager::get().playedWorld = GroupPerms::worldOf(savePath);

    ASSERT_NO_FATAL_FAILURE(placeBobsDeed());
    std::vector<std::string> said = bobTypes(lb, *bob.net, "/home invite Cid");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "Added Cid to group 'home_Bob'");
    said = bobTypes(lb, *bob.net, "/home lock");
    ASSERT_EQ(said.size(), 2u);
    const HomeData kept = g_homes["Bob"];
    ASSERT_TRUE(kept.locked);

    // Bob quits; the host saves and quits.
    const uint32_t bobId = bob.net->localId;
    bob.net->close();
    ASSERT_TRUE(lb.pumpUntil([&] { return !lb.host.remotePlayers.count(bobId); }, Network::CLOSE_GRACE_SECONDS + 2.0));
    ASSERT_TRUE(saveEverything(savePath, host.world, eye));
    lb.host.close();
    releaseServerFiles();

    // The host's world entered again, as the game enters a hosted save.
    clearPreviousWorld();
    GroupPerms::get() = GroupPerms{};
    BlockPermManager::get().clear();
    HostWorld again;
    PlayChoice choice;
    choice.host = true;
    choice.hostPath = savePath;
    EnterPlayServices services = quietEnterPlay();
    services.loadWorld = [&](const std::string& p, glm::vec3* pos) { return again.world.load(p, pos); };
    services.loadPlayerFile = loadRunningGamePlayerFile;
    services.ensureChunkGenerated = [&](int cx, int cz) { again.world.ensureChunkGenerated(cx, cz); };
    std::string path;
    ASSERT_FALSE(enterPlayWith(services, choice, again.world, again.camera, path).loadFailed);
    GroupPerms::get().playedWorld = GroupPerms::worldOf(path);
    BlockPermManager::get().playedWorld = GroupPerms::worldOf(path);
    ASSERT_TRUE(loadServerFiles("saves"));
    restoreHomeRegions(GroupPerms::get(), g_homes);

    ASSERT_EQ(g_homes.count("Bob"), 1u);
    const HomeData& home = g_homes["Bob"];
    EXPECT_EQ(home.deedPos, kept.deedPos);
    EXPECT_EQ(home.regionMin, kept.regionMin);
    EXPECT_EQ(home.regionMax, kept.regionMax);
    EXPECT_EQ(home.returnPos, kept.returnPos);
    EXPECT_EQ(home.guestGroup, "home_Bob");
    EXPECT_TRUE(home.locked);
    again.world.ensureChunkGenerated(0, 0);
    EXPECT_EQ(again.world.getBlock(deed.x, deed.y, deed.z), B_HOME_DEED);
    EXPECT_EQ(GroupPerms::get().groupMembers("home_Bob"), (std::vector<std::string>{"Bob", "Cid"}));
    ASSERT_EQ(GroupPerms::get().regions.size(), 1u);
    EXPECT_EQ(GroupPerms::get().regions[0].name, "Bob's Home");
    EXPECT_EQ(GroupPerms::get().regions[0].min, kept.regionMin);

    // Bob joins the new game under his name: the home answers to him.
    Loopback game;
    g_networkInstance = &game.host;
    g_world = &again.world;
    again.publish(game.host, eye);
    installRemoteWorldHandlers(game.host, again.world, again.camera);
    installHostCommands(game.host);
    JoinedClient back;
    back.net = &game.join("Bob");
    installRemoteWorldHandlers(*back.net, back.world, back.camera);
    installHostCommands(*back.net);
    ASSERT_TRUE(game.pumpUntil([&] { return back.net->localId != 0; }));
    said = bobTypes(game, *back.net, "/home info", 2);
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[1].rfind("Home: Bob  |  Type: ", 0), 0u) << said[1];
    EXPECT_EQ(said[2], "Guests: Bob Cid ");

    // His deed is his to break: the home goes.
    const Bytes state = encodePlayerState({0, eye.x, eye.y, eye.z, 0, 0});
    back.net->sendPacket(back.net->serverPeer, state.data(), state.size(), true);
    ASSERT_TRUE(game.pumpUntil([&] { return game.host.remotePlayers[back.net->localId].y == eye.y; }));
    g_consoleHistory.clear();
    const Bytes brk = encodeBlockBreakPkt({deed.x, deed.y, deed.z});
    back.net->sendPacket(back.net->serverPeer, brk.data(), brk.size(), true);
    ASSERT_TRUE(game.pumpUntil([&] { return !g_consoleHistory.empty(); }));
    EXPECT_EQ(g_consoleHistory[0], "Home deed removed \xE2\x80\x94 region unclaimed.");
    EXPECT_TRUE(g_homes.empty());
    EXPECT_EQ(again.world.getBlock(deed.x, deed.y, deed.z), B_AIR);

    g_useHooks.claimCell = UseHooks{}.claimCell;
    g_saveHooks = SaveAllHooks{};
}
}  // namespace
