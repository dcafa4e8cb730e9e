// The host functions: registration, world, NPCs, player, stacks, weather,
// and the refusal of whatever a mod passes that the game cannot take.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "world/mesher/mesh_scene.h"
#include "mod_fixture.h"
#include "net/loopback.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/npc_services.h"
#include "world/mesh/block_opacity.h"
#include "support/world_fixture.h"

namespace {

// Calls the host functions directly, as a mod would through its table, and checks both their
// effect and what they refuse. The Host fixture owns the NPCs, player, inventories and camera and
// publishes them through the game's globals, so a test can act through ModLoader and read the
// result from its own members. Tests that need a world create it locally and set g_world
// themselves. Bad input such as null, NaN or an unknown id is expected to leave the state as it
// was.
int g_closed = 0;
void countClose() { ++g_closed; }
// Command handlers return heap text: strdup allocates it with malloc, so whoever receives the
// answer has to free it.
char* first(const char*) { return strdup("first"); }
char* second(const char*) { return strdup("second"); }

// An NPC of kind 0 with 20 hp at p, admitted to m; its index.
int32_t npcAt(NPCManager& m, glm::vec3 p) {
    NPC n;
    n.kind = static_cast<MobKind>(0);
    n.pos = p;
    n.hp = n.maxHp = 20.0f;
    const NpcId id = m.admit(n);
    // Host functions address NPCs by their place in the vector, so the id from admit is turned
    // into an index.
    return static_cast<int32_t>(m.find(id) - m.npcs.data());
}

// Publishes its members through the globals for the length of one test and withdraws them before
// they are destroyed.
struct Host : ModCase {
    NPCManager npcs;
    Player player;
    Inventory hotbar;
    PlayerInventory bag;
    Camera camera;
    void SetUp() override {
        ModCase::SetUp();
        // A clock fixed at 0 keeps the time the manager reads the same throughout a test.
        npcs.clock = [] { return 0.0; };
        g_npcs = &npcs;
        g_player = &player;
        g_inventory = &hotbar;
        g_playerInv = &bag;
        g_camera = &camera;
    }
    void TearDown() override {
        g_npcs = nullptr;
        g_player = nullptr;
        g_inventory = nullptr;
        g_playerInv = nullptr;
        g_camera = nullptr;
        // A test's World is a local that is gone by now, so this pointer is cleared along with
        // those to the members.
        g_world = nullptr;
        ModCase::TearDown();
    }
};

}  // namespace

TEST_F(Host, RegistrationNumbersNamesAndReplaces) {
    ModLoader& l = ModLoader::get();
    // The second field decides opacity: glass with 0 is not opaque, the unnamed block with 1 is.
    // The missing name tests the fallback.
    const ModBlockDef glass{"Glass Thing", 0}, unnamed{nullptr, 1};
    EXPECT_EQ(ModLoader::s_registerBlock(&glass), 0) << "closed outside loadAll";
    l.blockRegistrationOpen = true;
    // Block ids count up from 397. The null definition returns 0 and uses up no id, so the next
    // block gets 398.
    EXPECT_EQ(ModLoader::s_registerBlock(&glass), 397);
    EXPECT_EQ(ModLoader::s_registerBlock(nullptr), 0);
    EXPECT_EQ(ModLoader::s_registerBlock(&unnamed), 398);
    l.blockRegistrationOpen = false;
    EXPECT_EQ(g_dynBlockNames, (std::vector<std::string>{"Glass Thing", "Mod Block"}));
    // The fallback "Mod Block" is only in the display list; the loader's own record keeps the
    // empty name. Items differ, as their record stores "Mod Item" itself.
    EXPECT_EQ(l.blocks[1].name, "");
    EXPECT_TRUE(l.blockIsOpaque(398));
    EXPECT_FALSE(l.blockIsOpaque(397));
    EXPECT_FALSE(l.blockIsOpaque(399));

    const ModItemDef item{nullptr, nullptr, 1.5f, 9};
    // Items count from 60000, apart from the block ids, and again a null definition leaves no gap.
    EXPECT_EQ(ModLoader::s_registerItem(&item), 60000);
    EXPECT_EQ(ModLoader::s_registerItem(nullptr), 0);
    EXPECT_EQ(ModLoader::s_registerItem(&item), 60001);
    EXPECT_EQ(l.items[0].name, "Mod Item");
    EXPECT_EQ(l.items[0].extra, 9);
    EXPECT_EQ(l.items[0].value, 1.5f);

    // A second registration under the same name replaces the first. A null name or a null handler
    // adds no entry, so a single command remains.
    ModLoader::s_registerCommand("cmd", first);
    ModLoader::s_registerCommand("cmd", second);
    ModLoader::s_registerCommand(nullptr, first);
    ModLoader::s_registerCommand("none", nullptr);
    EXPECT_EQ(l.dispatchCommand("cmd", ""), "second");
    EXPECT_EQ(l.dispatchCommand("none", ""), "");
    EXPECT_EQ(l.commands.size(), 1u);

    ModGuiPanel panel{};
    panel.onClose = countClose;
    ModLoader::s_registerGuiPanel("p", &panel);
    // The count follows the closes: 1 after closing the unopened panel, 2 after the open and
    // close, and still 2 after an unknown and a null name.
    g_closed = 0;
    ModLoader::s_closeGuiPanel("p");  // never opened: closes all the same
    EXPECT_EQ(g_closed, 1);
    ModLoader::s_openGuiPanel("p");
    EXPECT_TRUE(l.panels[0].open);
    ModLoader::s_closeGuiPanel("p");
    ModLoader::s_closeGuiPanel("q");
    ModLoader::s_closeGuiPanel(nullptr);
    EXPECT_FALSE(l.panels[0].open);
    EXPECT_EQ(g_closed, 2);

    // The nine cells are the crafting grid, with index 4 in the middle. Id 397 is usable because
    // glass was registered above, while 399 belongs to no block.
    const uint16_t grid[9] = {0, 0, 0, 0, 397, 0, 0, 0, 0};
    const uint16_t unknownInGrid[9] = {0, 0, 0, 0, 399, 0, 0, 0, 0};
    ModLoader::s_registerRecipe(grid, 397, 2, nullptr);
    // Refused: no grid, an output or ingredient no table knows, nothing or too much made.
    ModLoader::s_registerRecipe(nullptr, 397, 2, "x");
    ModLoader::s_registerRecipe(grid, 399, 2, "x");
    ModLoader::s_registerRecipe(unknownInGrid, 397, 2, "x");
    ModLoader::s_registerRecipe(grid, B_AIR, 2, "x");
    ModLoader::s_registerRecipe(grid, 397, 0, "x");
    ModLoader::s_registerRecipe(grid, 397, 65, "x");
    // Exactly one recipe beyond the built-in ones proves that all six refused calls added nothing.
    // Its null name is stored as an empty string.
    ASSERT_EQ(getMutableCraftingRecipes().size(), static_cast<size_t>(BUILTIN_RECIPE_COUNT) + 1);
    EXPECT_EQ(getMutableCraftingRecipes().back().grid[4], 397);
    EXPECT_EQ(getMutableCraftingRecipes().back().name, "");
}

TEST_F(Host, WorldAndEffects) {
    World world{WorldThreads::None};
    g_world = &world;
    poke(world, 3, 0, 3, B_STONE);
    // Heights 0 and 255 are the lowest and highest that hold blocks here; reads at -1 and 256 give
    // air.
    poke(world, 3, 255, 3, B_STONE);
    EXPECT_EQ(ModLoader::s_getBlock(3, 0, 3), B_STONE);
    EXPECT_EQ(ModLoader::s_getBlock(3, 255, 3), B_STONE);
    EXPECT_EQ(ModLoader::s_getBlock(3, 256, 3), B_AIR);
    EXPECT_EQ(ModLoader::s_getBlock(3, -1, 3), B_AIR);

    const int32_t near = npcAt(npcs, {2, 60, 0});
    const int32_t edge = npcAt(npcs, {4, 60, 0});
    // A blast of radius 0 harms nobody, not even nearby.
    ModLoader::s_explodeAt(0, 60, 0, 0.0f, true);
    EXPECT_EQ(npcs.npcs[near].hp, 20.0f);
    ModLoader::s_explodeAt(0, 60, 0, 4.0f, false);
    // At distance 2 a radius of 4 costs 15 hp, so 20 becomes 5 and the second blast kills. The
    // other NPC stands at exactly 4 and loses nothing, so the edge of the radius is outside.
    EXPECT_FLOAT_EQ(npcs.npcs[near].hp, 5.0f);
    EXPECT_EQ(npcs.npcs[edge].hp, 20.0f);
    ModLoader::s_explodeAt(0, 60, 0, 4.0f, false);
    EXPECT_TRUE(npcs.npcs[near].dead);
    ModLoader::s_explodeAt(NAN, 60, 0, 4.0f, false);
    // An infinite radius would cover every NPC, so the untouched 20 hp shows that the call was
    // refused.
    ModLoader::s_explodeAt(0, 60, 0, INFINITY, false);
    EXPECT_EQ(npcs.npcs[edge].hp, 20.0f);

    // Every mod hears of an explosion, the one that caused it too.
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    place(DM_OTHER_MOD, localMods() / "other.so");
    loadAllPrinted();
    // Both mods offer this command. The local folder loads after the user folder, so othermod's
    // registration is the one that stands.
    ASSERT_EQ(ModLoader::get().commands.at("tm_explode").owner, "othermod");
    ModLoader::get().dispatchCommand("tm_explode", "1 2 3 0.5");
    EXPECT_EQ(log().back(), "onExplosion 1.00 2.00 3.00 0.50");
    EXPECT_EQ(log("othermod").back(), "onExplosion 1.00 2.00 3.00 0.50");
    // The commands read a block and count the NPCs through the host functions.
    EXPECT_EQ(ModLoader::get().dispatchCommand("tm_getblock", "3 255 3"), "1");
    EXPECT_EQ(log("othermod").back(), "getBlock 3 255 3 = 1");
    // The NPC killed above still counts, because death marks it and leaves it in the vector.
    EXPECT_EQ(ModLoader::get().dispatchCommand("tm_npcs", ""), "2");
    EXPECT_EQ(log("othermod").back(), "getNPCCount = 2");
}

TEST_F(Host, AModsBlockChangeTakesTheEditRoad) {
    World world{WorldThreads::None};
    g_world = &world;
    Scene s{world, {0, 0, 0}, false};
    s.load(0, 0, 15, 15);
    // Ground up to height 60 leaves the cells at 61 free, which is where the edits below are
    // tried.
    s.ground(0, 0, 15, 15, 60);
    std::vector<std::vector<uint8_t>> sent;
    // Each packet is copied, as the pointer belongs to the sender. The lambda refers to the local
    // vector, which is why the hooks are reset at the end of the test.
    g_interactHooks.sendToPeers = [&](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
    installNpcServices(npcs);
    camera.position = {12.5f, 61.0f, 12.5f};
    // While walking, the camera position is the player's feet, so the player occupies the cell 12
    // 61 12.
    camera.walking = true;
    npcAt(npcs, {4.5f, 61.0f, 4.5f});

    ModLoader::s_setBlock(4, 61, 4, B_STONE);  // inside the NPC
    EXPECT_EQ(world.getBlock(4, 61, 4), B_AIR);
    ModLoader::s_setBlock(12, 61, 12, B_STONE);  // inside the player
    EXPECT_EQ(world.getBlock(12, 61, 12), B_AIR);
    ModLoader::s_setBlock(6, 61, 4, B_WATER);  // no new fluid sources
    EXPECT_EQ(world.getBlock(6, 61, 4), B_AIR);
    ModLoader::s_setBlock(6, 61, 4, 397);  // no such block registered
    EXPECT_EQ(world.getBlock(6, 61, 4), B_AIR);
    // One check covers the four refusals: none may reach the other players. The stone accepted
    // next goes into the same cell that refused water and 397, so it was the block that was
    // refused there and not the place.
    EXPECT_TRUE(sent.empty());
    ModLoader::s_setBlock(6, 61, 4, B_STONE);
    EXPECT_EQ(world.getBlock(6, 61, 4), B_STONE);
    ASSERT_EQ(sent.size(), 1u);  // the block packet to the other players
    // The hooks are global and would otherwise keep pointing at this test's vector and NPC
    // manager.
    g_interactHooks = InteractHooks{};
    g_blockEditHooks = BlockEditHooks{};
    g_npcHooks = NpcHooks{};
}

TEST_F(Host, NpcsPlayerAndStacks) {
    // An unknown kind, a negative kind and a NaN position each give -1, and the count of 0 shows
    // that no NPC was left behind.
    EXPECT_EQ(ModLoader::s_spawnNPC(55, 0, 60, 0), -1);
    EXPECT_EQ(ModLoader::s_spawnNPC(-1, 0, 60, 0), -1);
    EXPECT_EQ(ModLoader::s_spawnNPC(0, NAN, 60, 0), -1);
    EXPECT_EQ(ModLoader::s_getNPCCount(), 0);
    const int32_t i = ModLoader::s_spawnNPC(0, 1, 60, 2);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(ModLoader::s_getNPCCount(), static_cast<int32_t>(npcs.npcs.size()));
    float x = -1, z = -1;
    // Null out pointers are skipped one by one, so a caller can ask for x and z alone.
    ModLoader::s_getNPCPos(i, &x, nullptr, &z);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(z, 2.0f);
    ModLoader::s_setNPCPos(i, NAN, 0, 0);
    ModLoader::s_setNPCPos(99, 5, 5, 5);
    ModLoader::s_getNPCPos(99, &x, nullptr, nullptr);
    // A missing index leaves the caller's variable alone, so x still holds 1.0 from the read
    // before.
    EXPECT_EQ(x, 1.0f);
    ModLoader::s_setNPCHP(i, 7.0f);
    ModLoader::s_setNPCHP(i, NAN);
    EXPECT_EQ(ModLoader::s_getNPCHP(i), 7.0f);
    // Reading the health of a missing NPC gives 0, the same value a dead one has.
    EXPECT_EQ(ModLoader::s_getNPCHP(-1), 0.0f);
    ModLoader::s_setNPCCompanion(i, true);
    EXPECT_TRUE(npcs.npcs[i].isCompanion);
    ModLoader::s_killNPC(i);
    // Killing keeps the NPC at its index with hp 0, so it can still be looked up there.
    EXPECT_TRUE(npcs.npcs[i].dead);
    EXPECT_EQ(npcs.npcs[i].hp, 0.0f);

    // The player's position is the camera's feet, both ways.
    camera.walking = false;
    camera.position = {10.0f, 71.6f, -3.0f};
    float px = 0, py = 0, pz = 0;
    ModLoader::s_getPlayerPos(&px, &py, &pz);
    // Out of walking mode the camera sits 1.6 above the feet: 71.6 - 1.6 = 70.
    EXPECT_FLOAT_EQ(py, 70.0f);
    EXPECT_EQ(px, 10.0f);
    ModLoader::s_getPlayerPos(nullptr, nullptr, nullptr);
    camera.walking = true;
    camera.verticalVelocity = -20.0f;
    ModLoader::s_setPlayerPos(1.0f, 80.0f, 2.0f);
    EXPECT_EQ(camera.position, glm::vec3(1.0f, 80.0f, 2.0f));
    // Moving the player also ends the fall, so the old speed of -20 does not carry on at the new
    // place.
    EXPECT_EQ(camera.verticalVelocity, 0.0f);
    ModLoader::s_setPlayerPos(NAN, 0, 0);
    // One NaN coordinate refuses the whole move; the valid zeros for y and z are not applied
    // either.
    EXPECT_EQ(camera.position, glm::vec3(1.0f, 80.0f, 2.0f));

    ModLoader::s_setPlayerHP(999.0f);
    // Health is held between 0 and maxHp: 999 becomes maxHp and -5 becomes 0. NaN needs its own
    // refusal, since every ordering comparison with it is false.
    EXPECT_EQ(player.hp, player.maxHp);
    ModLoader::s_setPlayerHP(-5.0f);
    EXPECT_EQ(ModLoader::s_getPlayerHP(), 0.0f);
    ModLoader::s_setPlayerHP(NAN);
    EXPECT_EQ(player.hp, 0.0f);
    ModLoader::s_setPlayerMana(3.0f);
    EXPECT_EQ(ModLoader::s_getPlayerMana(), 3.0f);
    // No skill has index 15, so the level is 0, while a real skill of a new player starts at 1.
    EXPECT_EQ(ModLoader::s_getSkillLevel(15), 0);
    EXPECT_EQ(ModLoader::s_getSkillLevel(0), 1);
    ModLoader::s_addXP(99, 1e9f);
    ModLoader::s_addXP(0, NAN);
    EXPECT_EQ(ModLoader::s_getTotalLevel(), player.totalLevel);

    // 64 Stone in hotbar slot 0, 10 in bag slot 3: taking 70 leaves 4 in the bag.
    hotbar.slots[0] = ItemStack{B_STONE, 64};
    bag.bag[3] = ItemStack{B_STONE, 10};
    EXPECT_EQ(ModLoader::s_getItemCount(B_STONE), 74);
    ModLoader::s_removeItem(B_STONE, 70);
    // An emptied slot must lose its block as well as its count. The hotbar is used up first, 64 of
    // the 70, and the bag gives the other 6.
    EXPECT_EQ(hotbar.slots[0].block, B_AIR);
    EXPECT_EQ(hotbar.slots[0].count, 0);
    EXPECT_EQ(bag.bag[3].count, 4);
    ModLoader::s_giveItem(397, 5);  // no mod block registered: ignored
    ModLoader::s_giveItem(B_DIRT, 5);
    EXPECT_EQ(ModLoader::s_getItemCount(397), 0);
    EXPECT_EQ(ModLoader::s_getItemCount(B_DIRT), 5);
    ModLoader::s_removeItem(397, 5);
}

TEST_F(Host, WeatherTimeMessagesAndNullArguments) {
    WeatherSystem& w = *WeatherSystem::get();
    ModLoader::s_setWeather(3);
    EXPECT_EQ(ModLoader::s_getWeather(), 3);
    ModLoader::s_setWeather(7);
    ModLoader::s_setWeather(-1);
    // Types 7 and -1 are out of range and ignored, so 3 is still set. Weather 0 is put back next
    // because the weather system is shared beyond this test.
    EXPECT_EQ(w.currentType, 3);
    ModLoader::s_setWeather(0);
    EXPECT_GE(ModLoader::s_getSeason(), 0);
    EXPECT_LE(ModLoader::s_getSeason(), 3);
    EXPECT_EQ(ModLoader::s_getDayTime(), 0.0f);

    g_questNotifs.clear();
    ModLoader::s_showTitle("Title", "Sub", 3.0f);
    ModLoader::s_showTitle(nullptr, "", 3.0f);
    ModLoader::s_showTitle("x", "y", NAN);
    // One call makes two notices, with the subtitle ahead of the title. A null title with an empty
    // subtitle adds none, and a NaN duration refuses the call.
    ASSERT_EQ(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, "Sub");
    EXPECT_EQ(g_questNotifs[1].text, "Title");
    g_questNotifs.clear();

    g_localUsername = "Ann";
    EXPECT_STREQ(ModLoader::s_getLocalUsername(), "Ann");
    EXPECT_FALSE(ModLoader::s_isMultiplayer());
    EXPECT_FALSE(ModLoader::s_isServer());

    // None of these may crash or change anything.
    ModLoader::s_logMsg(nullptr);
    ModLoader::s_spawnHologram(0, 0, 0, nullptr);
    ModLoader::s_spawnHologram(NAN, 0, 0, "x");
    ModLoader::s_createWaypoint(nullptr, 0, 0, 0, 1, 1, 1);
    ModLoader::s_removeWaypoint(nullptr);
    ModLoader::s_broadcastChat(nullptr);
    ModLoader::s_sendModPacket(nullptr, "x", 1);
    ModLoader::s_playSound(nullptr, 0, 0, 0);
    ModLoader::s_playSound("break", 0, 0, 0);
    ModLoader::s_registerGuiPanel(nullptr, nullptr);
    ModLoader::s_openGuiPanel(nullptr);
    ModLoader::s_getNPCPos(0, nullptr, nullptr, nullptr);
    // The list was emptied just before these calls, so a notice from any of them would show here.
    EXPECT_TRUE(g_questNotifs.empty());
}

// Traces the limit with 300 bytes: 256 are written as 512 digits after the 7 characters of
// "MOD:ch:". Byte values wrap at 256, so a text cut at the right place ends in feff, the last two
// of the first 256.
TEST(ModPacketText, HexDigitsOfAtMost256Bytes) {
    std::vector<unsigned char> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i);
    const std::string t = ModLoader::modPacketText("ch", bytes.data(), 300);
    ASSERT_EQ(t.size(), std::string("MOD:ch:").size() + 512);
    EXPECT_EQ(t.substr(0, 13), "MOD:ch:000102");
    EXPECT_EQ(t.substr(t.size() - 4), "feff");
    // With nothing to send, a null pointer or a negative length, the text is wholly empty, without
    // even the prefix.
    EXPECT_EQ(ModLoader::modPacketText("ch", bytes.data(), 0), "");
    EXPECT_EQ(ModLoader::modPacketText("ch", nullptr, 3), "");
    EXPECT_EQ(ModLoader::modPacketText("ch", bytes.data(), -1), "");
}
