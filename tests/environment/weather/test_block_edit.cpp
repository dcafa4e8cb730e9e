/*
 * Drives applyEdits, which takes a world, a request saying who acts and a batch of cell edits, and
 * returns one verdict per edit in the same order. The fixture builds a small flat world and points
 * the global hooks at its own vectors, so tests can compare verdicts, blocks, packets and hook
 * calls. Permissions, hooks, camera, server peer and save clock are process-wide, so what a test
 * changes has to be put back. Later tests follow what an edit sets off: meshing, collapse and
 * sliding sand.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/edit_save_clock.h"
#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "net/block_packets.h"
#include "net/network.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

using Packet = std::vector<uint8_t>;

// Builds the bytes expected for a placement, as a vector so that == can compare them with a
// captured packet. They come from encodeBlockPlace itself, so the tests check which messages go
// out and in what order, not the wire layout.
Packet placePacket(glm::ivec3 c, BlockType b) {
    const auto p = encodeBlockPlace(c, static_cast<uint16_t>(b));
    return Packet(p.begin(), p.end());
}
Packet breakPacket(glm::ivec3 c) {
    const auto p = encodeBlockBreak(c);
    return Packet(p.begin(), p.end());
}

// Nine empty chunks around the origin with a stone floor at y 60, a build
// region owned by "Alice" and one fixture block claim.
struct EditFixture : ::testing::Test {
    static constexpr int FLOOR = 60;
    World world{WorldThreads::None};
    // Filled by the hooks that SetUp installs, in call order. SetUp does not empty sent, slots or
    // npcs, so a test that calls it again in a loop must clear or reassign what it compares.
    std::vector<Packet> sent;
    std::vector<std::string> slots;
    std::vector<BodyBox> npcs;
    glm::ivec3 claimed{-5, 61, -5};

    // Some tests also call this by hand to start a fresh table row. Permissions and hooks are
    // replaced before anything is added, so regions and hooks from the row before are gone.
    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(world, cx, cz);
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, FLOOR, z, B_STONE);
        GroupPerms::get() = GroupPerms{};
        GroupPerms::get().createGroup("keep");
        GroupPerms::get().addPlayerToGroup("Alice", "keep");
        GroupPerms::get().addRegion("keep", {10, 55, 10}, {12, 70, 12}, "keep");
        g_camera = nullptr;
        InteractHooks& h = g_interactHooks;
        h = InteractHooks{};
        h.sendToPeers = [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
        h.modBlockBroken = [this](int, int, int, uint16_t) { slots.push_back("mod broken"); };
        h.modBlockPlaced = [this](int, int, int, uint16_t) { slots.push_back("mod placed"); };
        h.circuitryBlockBroken = [this](glm::ivec3) { slots.push_back("circuitry broken"); };
        h.circuitryBlockPlaced = [this](glm::ivec3, BlockType) { slots.push_back("circuitry placed"); };
        g_blockEditHooks = BlockEditHooks{};
        g_blockEditHooks.claimRefuses = [this](glm::ivec3 c, const std::string& actor) {
            return c == claimed && actor != "Alice";
        };
        g_blockEditHooks.npcBodies = [this](std::vector<BodyBox>& out) {
            out.insert(out.end(), npcs.begin(), npcs.end());
        };
    }
    // The hooks hold this fixture's address, so they must be dropped before it is destroyed.
    // Clearing serverPeer here also covers a test that returns early after setting it.
    void TearDown() override {
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        GroupPerms::get() = GroupPerms{};
        Network::get().serverPeer = nullptr;
    }
    BlockType at(glm::ivec3 c) { return world.getBlock(c.x, c.y, c.z); }
};

// Sends the same eight edits in one batch for three different actors. Mixing refused and accepted
// edits shows that a refusal does not stop the edits after it.
TEST_F(EditFixture, EachRefusalKeepsBlockAndRecordAndOnlyAcceptedCellsAreWrittenAndSent) {
    const glm::ivec3 region{11, 61, 11}, chestCell{3, 61, -3}, bareChest{4, 61, -3}, npcCell{3, 61, 3},
        water{6, 61, 6}, plain{-2, 61, 2}, newChest{-3, 61, 2};
    poke(world, region.x, region.y, region.z, B_DIRT);
    poke(world, claimed.x, claimed.y, claimed.z, B_DIRT);
    poke(world, chestCell.x, chestCell.y, chestCell.z, B_CHEST);
    // Called for its effect: it leaves the chest record that the count at the end of a pass
    // expects to be 1.
    world.getChest(chestCell);
    poke(world, bareChest.x, bareChest.y, bareChest.z, B_CHEST);  // a chest kind with no record
    npcs.push_back({{3.2f, 61.0f, 3.2f}, {3.8f, 62.8f, 3.8f}});

    struct Row {
        const char* what;
        CellEdit edit;
        EditVerdict noActor, alice, bob;
    };
    const std::vector<Row> rows = {
        {"protected region", {region, B_AIR}, EditVerdict::Protected, EditVerdict::Accepted, EditVerdict::Protected},
        {"claimed block", {claimed, B_AIR}, EditVerdict::Protected, EditVerdict::Accepted, EditVerdict::Protected},
        {"chest with record", {chestCell, B_AIR}, EditVerdict::Record, EditVerdict::Record, EditVerdict::Record},
        {"chest kind, no record", {bareChest, B_AIR}, EditVerdict::Record, EditVerdict::Record, EditVerdict::Record},
        {"placing a chest kind", {newChest, B_CHEST}, EditVerdict::Record, EditVerdict::Record, EditVerdict::Record},
        {"solid in an NPC", {npcCell, B_STONE}, EditVerdict::Body, EditVerdict::Body, EditVerdict::Body},
        {"new water source", {water, B_WATER}, EditVerdict::FluidSource, EditVerdict::FluidSource,
         EditVerdict::FluidSource},
        {"plain edit", {plain, B_COBBLESTONE}, EditVerdict::Accepted, EditVerdict::Accepted, EditVerdict::Accepted},
    };
    for (const char* actor : {"", "Alice", "Bob"}) {
        SCOPED_TRACE(actor);
        SetUp();
        poke(world, region.x, region.y, region.z, B_DIRT);
        poke(world, claimed.x, claimed.y, claimed.z, B_DIRT);
        poke(world, chestCell.x, chestCell.y, chestCell.z, B_CHEST);
        world.getChest(chestCell);
        poke(world, bareChest.x, bareChest.y, bareChest.z, B_CHEST);
        poke(world, plain.x, plain.y, plain.z, B_AIR);
        npcs = {{{3.2f, 61.0f, 3.2f}, {3.8f, 62.8f, 3.8f}}};
        MeshCounter meshes;
        meshes.install(world);

        std::vector<CellEdit> edits;
        for (const Row& r : rows) edits.push_back(r.edit);
        EditRequest req;
        req.actor = actor;
        req.playerActs = !req.actor.empty();
        req.refuseFluidSource = true;
        const std::vector<BlockType> before = [&] {
            std::vector<BlockType> b;
            for (const Row& r : rows) b.push_back(at(r.edit.cell));
            return b;
        }();
        const auto verdicts = applyEdits(world, req, edits);

        std::vector<Packet> expectSent;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].what);
            const EditVerdict want = req.actor.empty() ? rows[i].noActor : req.actor == "Alice" ? rows[i].alice
                                                                                                 : rows[i].bob;
            EXPECT_EQ(verdicts[i], want);
            const CellEdit& e = rows[i].edit;
            if (want == EditVerdict::Accepted) {
                EXPECT_EQ(at(e.cell), e.block);
                // Packets are expected in batch order, a break for Air and a place otherwise.
                // Alice's three accepted edits give break, break, place; Bob's single one gives
                // one place.
                expectSent.push_back(e.block == B_AIR ? breakPacket(e.cell) : placePacket(e.cell, e.block));
            } else {
                EXPECT_EQ(at(e.cell), before[i]);
            }
        }
        EXPECT_EQ(sent, expectSent);
        EXPECT_EQ(world.chests.count(chestCell), 1u);
        // A refused edit must not create the missing record as a side effect of looking for it.
        EXPECT_EQ(world.chests.count(bareChest), 0u);
        // One batched write: every touched chunk meshed once.
        for (auto& kv : meshes.builds) EXPECT_EQ(kv.second, 1) << kv.first.first << "," << kv.first.second;
        // A player reaches the circuitry and the mods; no actor reaches neither.
        EXPECT_EQ(slots.empty(), req.actor.empty());
        // One mod call and one circuitry call per accepted edit: six entries for Alice, two for
        // Bob.
        if (!req.actor.empty()) EXPECT_EQ(slots.size(), 2 * expectSent.size());
        slots.clear();
        sent.clear();
    }
}

// Whoever edits, an accepted edit leaves the world unsaved for the save
// clock; a batch the road refuses whole leaves it as it was.
TEST_F(EditFixture, EveryAcceptedEditMarksTheWorldUnsaved) {
    const glm::ivec3 free{1, 61, 1}, guarded{11, 61, 11};
    EditRequest weather;
    EditRequest click;
    click.actor = "Bob";
    click.playerActs = click.ownClick = true;
    const struct {
        const char* who;
        EditRequest req;
        glm::ivec3 cell;
        bool marks;
    } rows[] = {
        {"no actor", weather, free, true},
        {"a player's click", click, {2, 61, 2}, true},
        {"a refused click", click, guarded, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.who);
        g_editSaveClock = EditSaveClock{};
        applyEdits(world, r.req, {{r.cell, B_DIRT}});
        EXPECT_EQ(g_editSaveClock.dirty(), r.marks);
    }
    g_editSaveClock = EditSaveClock{};
}

TEST_F(EditFixture, TheLocalPlayersBodyRefusesSolidsButNotAir) {
    Camera cam;
    cam.walking = true;
    // The body starts at y 61 and reaches 62.8, so it fills the cell at 61 and part of the cell at
    // 62, while the cell at 63 starts above it.
    cam.position = {0.5f, 61.0f, 0.5f};
    g_camera = &cam;
    const auto v = applyEdits(world, {}, {{{0, 61, 0}, B_STONE}, {{0, 62, 0}, B_STONE}, {{0, 63, 0}, B_STONE},
                                          {{0, 61, 0}, B_AIR}});
    // cam is a local, so the global must stop pointing at it before the test returns.
    g_camera = nullptr;
    EXPECT_EQ(v[0], EditVerdict::Body);
    EXPECT_EQ(v[1], EditVerdict::Body);
    EXPECT_EQ(v[2], EditVerdict::Accepted);  // the body ends at 62.8
    EXPECT_EQ(v[3], EditVerdict::Accepted);
}

// A crowd's bodies are gathered once a batch, and only when a solid block is
// tested against them: creatures breaking their way (to Air) never pay for
// every other creature's body.
TEST_F(EditFixture, BodiesAreGatheredOnceABatchAndOnlyForSolidBlocks) {
    npcs = {{{3.2f, 61.0f, 3.2f}, {3.8f, 62.8f, 3.8f}}};
    int asked = 0;
    g_blockEditHooks.npcBodies = [&](std::vector<BodyBox>& out) {
        ++asked;
        out.insert(out.end(), npcs.begin(), npcs.end());
    };
    poke(world, 3, 61, 3, B_DIRT);
    // Air goes into the NPC's own cell and water is not solid, so neither edit needs the bodies.
    // The water passes because this default request does not set refuseFluidSource.
    auto v = applyEdits(world, {}, {{{3, 61, 3}, B_AIR}, {{5, 61, 5}, B_WATER}});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(v, (std::vector<EditVerdict>{EditVerdict::Accepted, EditVerdict::Accepted}));
    // Three solid edits share one gathering. The box spans x 3.2 to 3.8 and y 61 to 62.8, so cell
    // (3, 61, 3) is refused, while y 63 is above the box and x 4 beside it.
    v = applyEdits(world, {}, {{{3, 62, 3}, B_AIR}, {{3, 61, 3}, B_STONE}, {{3, 63, 3}, B_STONE}, {{4, 61, 3}, B_COBBLESTONE}});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(v, (std::vector<EditVerdict>{EditVerdict::Accepted, EditVerdict::Body, EditVerdict::Accepted,
                                           EditVerdict::Accepted}));
    EditRequest unchecked;
    unchecked.checkBodies = false;
    v = applyEdits(world, unchecked, {{{3, 62, 3}, B_STONE}});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(v[0], EditVerdict::Accepted);
}

TEST_F(EditFixture, AJoinedClientChangesAndSendsNothingButItsOwnClicks) {
    int fakePeer = 0;
    // A non-null serverPeer makes the game count as a joined client. The pointer leads to a plain
    // int, so the edit path may test it but must not follow it.
    Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer);
    const glm::ivec3 c{2, 61, 2};
    EditRequest weather;
    const auto v = applyEdits(world, weather, {{c, B_SNOW}});
    EXPECT_EQ(v[0], EditVerdict::Joined);
    EXPECT_EQ(at(c), B_AIR);
    EXPECT_TRUE(sent.empty());

    EditRequest click;
    click.actor = "Bob";
    click.playerActs = click.ownClick = true;
    EXPECT_EQ(applyEdits(world, click, {{c, B_DIRT}})[0], EditVerdict::Accepted);
    Network::get().serverPeer = nullptr;
    EXPECT_EQ(at(c), B_DIRT);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(EditFixture, FiveHundredCellsInFourChunksMeshEachChunkOnce) {
    MeshCounter meshes;
    meshes.install(world);
    // Each chunk gets 125 distinct cells. i % 14 runs along x and i / 14 along z, so i = 124 lands
    // on local x 13, z 9, and the y term stays 0 below i = 196. Keeping off local columns 0 and 15
    // avoids remeshing a neighbour.
    std::vector<CellEdit> edits;
    // Interior columns (local 1..14) of chunks (0,0), (1,0), (0,1), (1,1).
    for (int cx = 0; cx <= 1; ++cx)
        for (int cz = 0; cz <= 1; ++cz)
            for (int i = 0; i < 125; ++i)
                edits.push_back({{cx * 16 + 1 + i % 14, 61 + i / 14 / 14, cz * 16 + 1 + (i / 14) % 14}, B_DIRT});
    ASSERT_EQ(edits.size(), 500u);
    const auto v = applyEdits(world, {}, edits);
    EXPECT_EQ(std::count(v.begin(), v.end(), EditVerdict::Accepted), 500);
    const std::map<std::pair<int, int>, int> want = {{{0, 0}, 1}, {{1, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 1}};
    EXPECT_EQ(meshes.builds, want);
    EXPECT_EQ(sent.size(), 500u);
}

TEST_F(EditFixture, ABorderCellMeshesItsNeighbourOnceToo) {
    MeshCounter meshes;
    meshes.install(world);
    std::vector<World::CellWrite> cells;
    // x 15 is the last column of chunk (0, 0) and touches chunk (1, 0), so both need a new mesh.
    // The call goes straight to setBlocks, without the verdicts of applyEdits.
    for (int y = 61; y < 71; ++y) cells.push_back({{15, y, 5}, B_DIRT, 255});
    world.setBlocks(cells);
    const std::map<std::pair<int, int>, int> want = {{{0, 0}, 1}, {{1, 0}, 1}};
    EXPECT_EQ(meshes.builds, want);
}

// A stone ledge at (6, 63, 5) hangs on the top of a pillar (5, 61..63, 5);
// breaking the pillar's top leaves it without support.
TEST_F(EditFixture, ACollapseStopsAtCellsTheActorMayNotChange) {
    struct Case {
        const char* what;
        const char* actor;
        bool ledgeProtected;
        BlockType ledgeAfter;
    };
    // Without protection the ledge falls even with no actor. Once protected it falls only for the
    // group's member, so the collapse is judged by the rights of whoever made the edit.
    const Case cases[] = {
        {"open ground, no actor", "", false, B_AIR},
        {"protected ledge, no actor", "", true, B_STONE},
        {"protected ledge, stranger", "Bob", true, B_STONE},
        {"protected ledge, member", "Alice", true, B_AIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int y = 61; y <= 63; ++y) poke(world, 5, y, 5, B_STONE);
        poke(world, 6, 63, 5, B_STONE);
        // The region covers the ledge cell alone, so the edit on the pillar's top is accepted in
        // each case and only the collapse meets the protection.
        if (c.ledgeProtected) GroupPerms::get().addRegion("keep", {6, 63, 5}, {6, 63, 5}, "ledge");
        EditRequest req;
        req.actor = c.actor;
        ASSERT_EQ(applyEdits(world, req, {{{5, 63, 5}, B_AIR}})[0], EditVerdict::Accepted);
        EXPECT_EQ(at({6, 63, 5}), c.ledgeAfter);
        // The guard must be down again after the batch, also when protection stopped the collapse.
        EXPECT_FALSE(world.cascadeGuard);
    }
}

TEST_F(EditFixture, ProtectedSandDoesNotSlideIntoTheHoleAnEditLeft) {
    for (bool guarded : {false, true}) {
        SCOPED_TRACE(guarded);
        SetUp();
        // Entries left from the pass before must not reach this pass's stepLooseBlocks.
        world.fallChecks.clear();
        poke(world, 8, 61, 8, B_STONE);
        poke(world, 8, 62, 8, B_SAND);
        poke(world, 9, 62, 8, B_STONE);  // side support: the sand does not collapse, it slides
        if (guarded) GroupPerms::get().addRegion("keep", {8, 62, 8}, {8, 62, 8}, "sand");
        ASSERT_EQ(applyEdits(world, {}, {{{8, 61, 8}, B_AIR}})[0], EditVerdict::Accepted);
        // The slide is looked for after one step run by hand. Unguarded, the sand moves from y 62
        // into the hole at 61 and rests on the floor at 60; guarded, it stays and the hole remains
        // empty.
        world.stepLooseBlocks();
        EXPECT_EQ(at({8, 62, 8}), guarded ? B_SAND : B_AIR);
        EXPECT_EQ(at({8, 61, 8}), guarded ? B_AIR : B_SAND);
    }
}

}  // namespace
