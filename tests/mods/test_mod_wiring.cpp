// The loader through the game's own start-up wiring: the recording mod's block
// and recipe in the game, the mesher's opacity slot, hosting and shutdown.
#include "app/host_join.h"
#include "app/mods_wiring.h"
#include "app/remote_world_wiring.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "items/player_inventory.h"
#include "items/recipes.h"
#include "world/mesher/mesh_scene.h"
#include "mod_fixture.h"
#include "net/loopback.h"
#include "net/network.h"
#include "world/mesh/block_opacity.h"
#include "world/world.h"

namespace {
using Wiring = ModCase;
}  // namespace

TEST_F(Wiring, TheRecordingModsBlockAndRecipeWorkInTheGame) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    installMods();  // the game's own start-up wiring
    EXPECT_EQ(modNames(), (std::vector<std::string>{"testmod"}));
    EXPECT_EQ(g_dynBlockNames, (std::vector<std::string>{"Test Block"}));
    // Its registry is closed once loading is over.
    const ModBlockDef late{"Late", 1};
    EXPECT_EQ(ModLoader::s_registerBlock(&late), 0);

    // The recipe crafts in the bag's grid.
    PlayerInventory inv;
    for (int k : {0, 2, 6, 8}) inv.craftGrid[k] = ItemStack{B_DIRT, 1};
    inv.updateCraftOutput();
    EXPECT_EQ(inv.craftOutput.block, 397);
    EXPECT_EQ(inv.craftOutput.count, 3);

    // The mesher hides a neighbour's face against the opaque mod block only.
    ModLoader::get().blockRegistrationOpen = true;
    const ModBlockDef clear{"Clear", 0};
    ASSERT_EQ(ModLoader::s_registerBlock(&clear), 398);
    ModLoader::get().blockRegistrationOpen = false;
    MeshScene s;
    s.set(6, 70, 6, static_cast<BlockType>(397));
    s.set(7, 70, 6, B_STONE);
    s.set(6, 70, 9, static_cast<BlockType>(398));
    s.set(7, 70, 9, B_STONE);
    const MeshLists m = s.mesh();
    int stoneWestFaces = 0;
    for (const Vtx& v : withNormal(m.opaque, NORMAL_NEG_X)) stoneWestFaces += v.x == 7;
    EXPECT_EQ(stoneWestFaces, 6) << "only the stone beside the see-through block shows its west face";

    // Hosting names the loaded mods as required.
    Network net;
    static EnetOnce once;
    ASSERT_TRUE(startHosting(net, "Host", WorldConfig{}, glm::vec3(0.0f), loadedModNames(), 0));
    EXPECT_EQ(net.requiredMods, (std::vector<std::string>{"testmod"}));
    net.close();

    // The shutdown's step is the loader's unload.
    unloadMods();
    EXPECT_TRUE(ModLoader::get().mods.empty());
    EXPECT_EQ(log().back(), "onShutdown");
    g_modBlockIsCube = noModBlockIsCube;
}


TEST_F(Wiring, ScriptTerminalBlocksGoIntoTheLoadersTable) {
    installMods();  // the game's own start-up wiring
    ASSERT_TRUE(g_circuitryHooks.scriptSubscriptions);
    Circuitry c;
    c.editorOpen = true;
    c.editorPos = {7, 64, -2};
    c.editorLines = {"/on npcDeath boss", "print ev_x", "/end"};
    c.editorLineText = c.editorLines[0];
    c.runScript();
    const auto& subs = ModLoader::get().subscriptions["npcDeath"];
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].script, "print ev_x\n");
    EXPECT_EQ(subs[0].name, "boss");
    EXPECT_EQ(subs[0].terminal, glm::ivec3(7, 64, -2));
    unloadMods();
    g_modBlockIsCube = noModBlockIsCube;
    g_circuitryHooks.scriptSubscriptions = CircuitryHooks{}.scriptSubscriptions;
}

// A joined player's edits take the host's edit road: the mods loaded on the
// host hear of them as of the host's own, the broken block's kind included.
TEST_F(Wiring, TheHostsModsHearAJoinedPlayersEdits) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    installMods();  // the game's own start-up wiring
    ASSERT_TRUE(g_interactHooks.modBlockPlaced && g_interactHooks.modBlockBroken);
    {
        Loopback lb;
        World world{WorldThreads::None};
        Camera camera;
        camera.position = {0.5f, 100.0f, 0.5f};
        world.ensureChunkGenerated(0, 0);
        installRemoteWorldHandlers(lb.host, world, camera);
        Network& bob = lb.join("Bob");
        auto bobSends = [&](const Bytes& b) { bob.sendPacket(bob.serverPeer, b.data(), b.size(), true); };
        bobSends(encodePlayerState({0, 0.5f, 100.0f, 0.5f, 0, 0}));
        ASSERT_TRUE(lb.pumpUntil([&] { return lb.host.remotePlayers[bob.localId].y == 100.0f; }));
        bobSends(encodeBlockPlacePkt({3, 101, 3, B_GLASS, {}}));
        ASSERT_TRUE(lb.pumpUntil([&] { return world.getBlock(3, 101, 3) == B_GLASS; }));
        bobSends(encodeBlockBreakPkt({3, 101, 3}));
        ASSERT_TRUE(lb.pumpUntil([&] { return world.getBlock(3, 101, 3) == B_AIR; }));
        // Refused (out of reach): no mod hears of it.
        bobSends(encodeBlockPlacePkt({30, 101, 3, B_GLASS, {}}));
        lb.pumpUntil([] { return false; }, 0.2);
    }
    const std::vector<std::string> lines = log();
    const std::string glass = std::to_string(B_GLASS);
    EXPECT_TRUE(contains(lines, "onBlockPlaced 3 101 3 " + glass));
    EXPECT_TRUE(contains(lines, "onBlockBroken 3 101 3 " + glass));
    for (const std::string& l : lines) EXPECT_EQ(l.find("onBlockPlaced 30 "), std::string::npos) << l;
    unloadMods();
    g_modBlockIsCube = noModBlockIsCube;
    g_circuitryHooks.scriptSubscriptions = CircuitryHooks{}.scriptSubscriptions;
    g_interactHooks.modBlockPlaced = InteractHooks{}.modBlockPlaced;
    g_interactHooks.modBlockBroken = InteractHooks{}.modBlockBroken;
}
