// The ".player" file: a full round trip and the reader's guards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/game_globals.h"
#include "body/camera.h"
#include "items/equipment.h"
#include "items/items_session.h"
#include "items/player.h"
#include "items/player_file.h"
#include "items/player_file_hooks.h"
#include "items_helpers.h"
#include "world/save_all.h"

namespace {

// Sends a player's whole state through the text format and back, then compares the two ends. A
// Game owns everything the format covers, and targets() hands the writer and the reader the same
// set of pointers into it, so the Game must outlive them. fill() supplies values that are easy to
// lose, such as long numbers, names with spaces and gaps between enchantments. The guard cases
// edit the text of a filled Game and parse it into an empty one, where anything not read keeps its
// default. The last test goes through the running game's globals and save hook instead.
struct Game {
    Player player;
    Inventory hotbar;
    PlayerInventory bag;
    EquipmentManager equipment;
    int counters[6] = {};
    int64_t wide[4] = {};
    int32_t narrow[7] = {};
    bool achievements[ACHIEVEMENT_COUNT] = {};
    int vault = 0;
    CounterTable table;
    CarriedCounters carried;
    std::unordered_map<std::string, HomeData> homes;

    PlayerFileTargets targets() {
        PlayerFileTargets t;
        t.player = &player;
        t.hotbar = &hotbar;
        t.bag = &bag;
        t.equipment = &equipment;
        const char* counterKeys[6] = {"totalKills", "fishCaught", "cropHarvests",
                                      "cookCount",  "rangedKills", "magicKills"};
        const char* wideKeys[4] = {"stepsTaken", "blocksPlaced", "blocksBroken", "chunksTraversed"};
        // Tests call this more than once on the same Game, and without the clear each call would
        // add every row again.
        table.clear();
        // Rows hold addresses, so parsing writes straight into these arrays; counters[0] is
        // totalKills because the keys follow the array order.
        for (int i = 0; i < 6; ++i) table.push_back(int32Row(counterKeys[i], &counters[i]));
        for (int i = 0; i < 4; ++i) table.push_back(int64Row(wideKeys[i], &wide[i]));
        table.push_back(int32Row("oresMined", narrow, 7));
        table.push_back(flagRow("achievements", achievements, ACHIEVEMENT_COUNT));
        table.push_back(int32Row("vaultCoins", &vault));
        // The targets point at the member table, so a later call to targets() also rebuilds the
        // rows that earlier targets use.
        t.counters = &table;
        t.carried = &carried;
        t.homes = &homes;
        return t;
    }
};

void fill(Game& g) {
    g.player.hp = 17.25f;
    g.player.maxHp = 31;
    // Seven digits, more than a stream prints by default; at six digits this would come back as
    // 1234570.
    g.player.xp[MINING] = 1234567.0f;
    g.player.level[MINING] = 55;
    g.player.xp[COMBAT] = 0.1f;
    g.player.branch[MAGIC] = 2;
    g.player.nodes[MAGIC * SKILL_TREE_NODES + 2] = 1;
    // Nodes 3 and 4 are tiers 4 and 5, which travel in the TREE-TIERS section apart from the first
    // three, so both places need a node set.
    g.player.nodes[MAGIC * SKILL_TREE_NODES + 3] = 1;
    g.player.nodes[MINING * SKILL_TREE_NODES + 4] = 1;
    // The last skill's node shows that the tier section reaches the end of the skill list.
    g.player.nodes[(SKILL_COUNT - 1) * SKILL_TREE_NODES + 3] = 1;
    g.player.strength = 4;
    g.player.attributePoints = 6;
    g.player.lastPointMilestone = 70;
    g.player.orderAxis = -12.5f;
    g.player.lightAxis = 33.3f;
    g.counters[0] = 42;
    // Too large for 32 bits, so a narrowed read or write would change it.
    g.wide[1] = 9000000000LL;
    g.narrow[6] = 7;
    g.achievements[43] = true;
    g.vault = 1999999999;
    HomeData h;
    h.deedPos = {10, 64, -20};
    h.regionMin = {0, 60, -30};
    h.regionMax = {20, 80, -10};
    h.returnPos = {123456.7f, 65.0f, -19.5f};
    h.guestGroup = "home_Ada Lovelace";
    h.regionIndex = 3;
    h.locked = true;
    // The owner's name contains a space, so a reader that stops at the first blank would lose half
    // of the key.
    g.homes["Ada Lovelace"] = h;
    g.hotbar.slots[0] = blocks(B_STONE, 64);
    ItemStack wand = items(IT_LEGENDARY_WAND, 1);
    wand.gems[0] = IT_DIAMOND;
    wand.gems[1] = IT_RUBY;
    wand.gemCount = 2;
    setSpellName(wand.spellName, "Storm of Ages");
    g.hotbar.slots[4] = wand;
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) {
        // Even slots hold swords and odd slots hold blocks whose type and count are both 1 + i, so
        // slot 33 has 34 of block 34. A shifted row is therefore easy to recognise.
        ItemStack s = i % 2 ? blocks(static_cast<BlockType>(1 + i), 1 + i) : items(IT_IRON_SWORD, 1);
        if (i % 2 == 0) {
            s.upgradeLevel = i;
            s.imbueBits = 1u << (i % 20);
            s.enchants[0] = {ENCHANT_SHARP, 1 + i % 5};
            // Enchantment place 1 stays empty between two filled ones, so the position of each
            // enchantment has to survive as well as its level.
            s.enchants[2] = {ENCHANT_RADIANT, 2};
        }
        g.bag.bag[i] = s;
    }
    // These replace swords placed by the loop, so they must come after it.
    g.bag.bag[2] = items(IT_ENCHANT_SCROLL, 3);
    g.bag.bag[2].data = 4;
    g.bag.bag[4] = items(IT_COIN, 2000000000);
    g.bag.bag[6] = items(IT_DRAGON_HIDE, 2);
    g.bag.bag[6].badge = 8;
    ItemInstance chest;
    chest.item = IT_RUNITE_CHEST;
    chest.count = 1;
    chest.upgradeLevel = 5;
    chest.imbueBits = 1u << 8;
    chest.enchants[1] = {ENCHANT_FORTIFY, 3};
    g.equipment.slots[SLOT_CHEST] = chest;
    ItemInstance weapon;
    weapon.item = IT_GREATER_WAND;
    weapon.count = 1;
    weapon.gems[0] = IT_SAPPHIRE;
    weapon.gemCount = 1;
    setSpellName(weapon.spellName, "Frost Nova");
    g.equipment.slots[SLOT_WEAPON] = weapon;
}

bool sameStack(const ItemStack& a, const ItemStack& b) {
    // Two empty stacks match whatever else they hold. Count and badge are compared separately from
    // stacksWith so that a difference in either one is noticed.
    return a.empty() == b.empty() && (a.empty() || (a.stacksWith(b) && a.count == b.count && a.badge == b.badge));
}

std::string tempDir() {
    // The process id keeps test processes running at the same time out of each other's directory.
    auto d = std::filesystem::temp_directory_path() / ("dm_player_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
}

}  // namespace

TEST(PlayerFile, RoundTripKeepsEverything) {
    Game a;
    fill(a);
    const std::string dir = tempDir();
    const std::string save = dir + "/w.vxl";
    ASSERT_TRUE(savePlayerFile(save + ".player", a.targets()));
    EXPECT_FALSE(std::filesystem::exists(save + ".player.tmp"));

    Game b;
    // Loading takes the world's path and finds the player file beside it, while saving takes the
    // full name with \".player\" on it.
    ASSERT_TRUE(loadPlayerFile(save, b.targets()));
    // Exact comparison is meant here and below: the text must carry enough digits to give back the
    // same float.
    EXPECT_EQ(b.player.xp[MINING], 1234567.0f);
    EXPECT_EQ(b.player.xp[COMBAT], 0.1f);
    EXPECT_EQ(b.player.level[MINING], 55);
    EXPECT_EQ(b.player.hp, 17.25f);
    EXPECT_EQ(b.player.branch[MAGIC], 2);
    for (int n = 0; n < SKILL_COUNT * SKILL_TREE_NODES; ++n) EXPECT_EQ(b.player.nodes[n], a.player.nodes[n]) << n;
    EXPECT_EQ(b.player.lastPointMilestone, 70);
    EXPECT_EQ(b.player.lightAxis, 33.3f);
    EXPECT_EQ(b.counters[0], 42);
    EXPECT_EQ(b.wide[1], 9000000000LL);
    EXPECT_EQ(b.narrow[6], 7);
    EXPECT_TRUE(b.achievements[43]);
    EXPECT_EQ(b.vault, 1999999999);
    // Asserted first, because the lookup below would insert an empty home if the name were absent.
    ASSERT_EQ(b.homes.count("Ada Lovelace"), 1u);
    const HomeData& h = b.homes["Ada Lovelace"];
    EXPECT_EQ(h.returnPos.x, 123456.7f);
    EXPECT_EQ(h.regionMin, glm::ivec3(0, 60, -30));
    EXPECT_EQ(h.guestGroup, "home_Ada Lovelace");
    EXPECT_EQ(h.regionIndex, 3);
    EXPECT_TRUE(h.locked);
    for (int i = 0; i < Inventory::SLOTS; ++i) EXPECT_TRUE(sameStack(a.hotbar.slots[i], b.hotbar.slots[i])) << i;
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) EXPECT_TRUE(sameStack(a.bag.bag[i], b.bag.bag[i])) << i;
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i) {
        const ItemInstance &x = a.equipment.slots[i], &y = b.equipment.slots[i];
        EXPECT_TRUE(sameStack(stackOf(x), stackOf(y))) << i;
    }
    EXPECT_EQ(b.equipment.slots[SLOT_CHEST].enchants[1].level, 3);
    EXPECT_STREQ(b.equipment.slots[SLOT_WEAPON].spellName, "Frost Nova");
    std::filesystem::remove_all(dir);
}

// A save taken while the pointer, the grid and the anvil hold things keeps
// them in the bag of the file, and leaves the running screen as it was.
TEST(PlayerFile, HeldStacksAreSavedInTheBag) {
    Game a;
    a.bag.cursor = items(IT_TORCH, 12);
    a.bag.craftGrid[4] = blocks(B_STONE, 3);
    a.bag.anvilItem.item = IT_IRON_SWORD;
    a.bag.anvilItem.count = 1;
    a.bag.anvilItem.upgradeLevel = 4;
    const std::string text = formatPlayerFile(a.targets());
    // Formatting has to place the held stacks in the written bag without moving them out of the
    // live one.
    EXPECT_EQ(a.bag.cursor.count, 12);
    EXPECT_EQ(a.bag.craftGrid[4].count, 3);
    EXPECT_EQ(a.bag.anvilItem.count, 1);

    Game b;
    parsePlayerFile(text, b.targets());
    EXPECT_EQ(b.bag.countItem(IT_TORCH), 12);
    // Starting at -1 tells a missing sword from one that came back at level 0.
    int stone = 0, swordLevel = -1;
    for (const BagSlot& s : b.bag.bag) {
        if (!s.empty() && s.block == B_STONE) stone += s.count;
        if (!s.empty() && s.item == IT_IRON_SWORD) swordLevel = s.upgradeLevel;
    }
    EXPECT_EQ(stone, 3);
    EXPECT_EQ(swordLevel, 4);
}

TEST(PlayerFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
    Game a;
    fill(a);
    EXPECT_FALSE(savePlayerFile("/nonexistent-dir/w.vxl.player", a.targets()));
    // A write that fails beside an old file leaves the old file whole.
    const std::string file = tempDir() + "/old.vxl.player";
    ASSERT_TRUE(savePlayerFile(file, a.targets()));
    const std::string before = formatPlayerFile(a.targets());
    // A directory occupying the temporary name makes that file impossible to open, so the save
    // fails before it can replace the old one.
    std::filesystem::create_directory(file + ".tmp");
    // An empty Game formats differently from the filled one, so any overwrite would show in the
    // comparison.
    Game other;
    EXPECT_FALSE(savePlayerFile(file, other.targets()));
    std::filesystem::remove(file + ".tmp");
    std::ifstream in(file);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), before);
    EXPECT_FALSE(loadPlayerFile("", a.targets()));
    EXPECT_FALSE(loadPlayerFile("/nonexistent-dir/w.vxl", a.targets()));
    EXPECT_EQ(a.player.xp[MINING], 1234567.0f);
}

TEST(PlayerFile, ReaderGuards) {
    Game a;
    fill(a);
    const std::string text = formatPlayerFile(a.targets());

    struct Case {
        const char* what;
        std::string (*edit)(const std::string&);
        void (*check)(const Game&);
    };
    const Case cases[] = {
        {"alignment is clamped",
         [](const std::string& t) {
             const size_t extras = t.find("EXTRAS");
             // The character before EXTRAS is the newline ending the attribute line. Searching
             // from two back skips it and finds the newline before that line, so start is the
             // line's first character.
             const size_t start = t.rfind('\n', extras - 2) + 1;
             return t.substr(0, start) + "1 2 3 4 5 6 75 250 -250\n" + t.substr(extras);
         },
         [](const Game& g) {
             EXPECT_EQ(g.player.orderAxis, 100.0f);
             EXPECT_EQ(g.player.lightAxis, -100.0f);
             EXPECT_EQ(g.player.luck, 5);
         }},
        {"a home with no owner is dropped",
         [](const std::string& t) {
             std::string r = t;
             // Twelve characters go but the newline stays, leaving an owner line that is present
             // and empty.
             r.replace(r.find("Ada Lovelace\n"), 12, "");
             return r;
         },
         [](const Game& g) { EXPECT_TRUE(g.homes.empty()); }},
        {"truncated in the bag leaves the rest as it was",
         [](const std::string& t) {
             // The line with 36 is the bag's slot count. The cut falls 20 characters into the rows
             // after it, so slot 0 is read while later slots and the sections after the bag are
             // not.
             size_t p = t.find("\n36\n");
             return t.substr(0, p + 4 + 20);
         },
         [](const Game& g) {
             EXPECT_EQ(g.player.xp[MINING], 1234567.0f);
             EXPECT_EQ(g.bag.bag[0].item, IT_IRON_SWORD);
             EXPECT_TRUE(g.bag.bag[30].empty());
             EXPECT_FALSE(g.equipment.slots[SLOT_CHEST].filled());
             EXPECT_EQ(g.player.strength, 0);
             EXPECT_EQ(g.player.lastPointMilestone, 0);
         }},
        {"too many bag and enchantment rows are read past, not trusted",
         [](const std::string& t) {
             std::string r = t;
             size_t p = r.find("\n36\n");
             // Two rows go in at the front and the count rises to match. Slot 35 then receives
             // what was in slot 33, 34 of block 34, and the last two rows have no slot.
             r.replace(p, 4, "\n38\n2 0 5\n3 0 7\n");
             p = r.find("\n8\n", p);
             r.replace(p, 3, "\n9\n");
             const size_t attrs = r.rfind('\n', r.find("EXTRAS") - 2) + 1;
             // The list after the bag now claims nine rows, and this is the ninth, with five
             // enchantments. It sits just before the attribute line, so strength reads as 4 only
             // if the reader consumes the surplus in full.
             r.insert(attrs, "29 1 0 0\n5\n1 1\n2 2\n3 3\n4 4\n5 5\n");
             return r;
         },
         [](const Game& g) {
             EXPECT_EQ(g.bag.bag[0].count, 5);
             EXPECT_EQ(g.bag.bag[35].block, 34);  // the listed rows shifted by two; the last two dropped
             EXPECT_EQ(g.bag.bag[35].count, 34);
             EXPECT_EQ(g.player.strength, 4);
             EXPECT_EQ(g.player.orderAxis, -12.5f);
         }},
        {"bad values are range-checked",
         [](const std::string& t) {
             std::string r = t;
             size_t p = r.find("\n36\n");
             // The count stays at 36 although two rows are added, which puts later rows out of
             // step; the check looks at these two slots alone.
             r.replace(p, 4, "\n36\n60000 0 5\n0 200 9\n");  // unknown block, unknown item
             return r;
         },
         [](const Game& g) {
             EXPECT_TRUE(g.bag.bag[0].empty());
             EXPECT_TRUE(g.bag.bag[1].empty());
         }},
        {"a file from before the later tiers were kept loads whole, tiers 4 and 5 closed",
         [](const std::string& t) { return t.substr(0, t.find("TREE-TIERS")); },
         [](const Game& g) {
             EXPECT_EQ(g.player.nodes[MAGIC * SKILL_TREE_NODES + 2], 1);
             EXPECT_EQ(g.player.nodes[MAGIC * SKILL_TREE_NODES + 3], 0);
             EXPECT_EQ(g.player.nodes[MINING * SKILL_TREE_NODES + 4], 0);
             EXPECT_EQ(g.counters[0], 42);
             EXPECT_EQ(g.vault, 1999999999);
         }},
        {"a cut tier section leaves the tiers as they were",
         [](const std::string& t) { return t.substr(0, t.find("TREE-TIERS") + 16); },
         [](const Game& g) {
             EXPECT_EQ(g.player.nodes[MAGIC * SKILL_TREE_NODES + 3], 0);
             EXPECT_EQ(g.player.nodes[MAGIC * SKILL_TREE_NODES + 2], 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        parsePlayerFile(c.edit(text), g.targets());
        c.check(g);
    }
}

// The way the player looks: yaw and pitch come back and turn the view there,
// with or without the quest section before them; a file without the view
// (an older save) leaves the camera as it is, and a pitch out of range is
// held at the vertical.
TEST(PlayerFile, TheViewComesBack) {
    for (const bool quests : {false, true}) {
        SCOPED_TRACE(quests);
        Game g;
        Camera saved;
        // This yaw lies beyond a half turn and must return unwrapped. Both angles are exact in
        // binary, so they can be compared with equality.
        saved.setLook(-250.5f, -63.25f);
        PlayerFileTargets t = g.targets();
        t.view = &saved;
        std::string loadedQuests = "none";
        if (quests) {
            t.writeQuests = [] { return std::string("q1 2 3"); };
            t.readQuests = [&](const std::string& q) { loadedQuests = q; };
        }
        const std::string text = formatPlayerFile(t);
        Camera back;
        // The same targets now point at a second camera, so the parse cannot pass by finding the
        // saved one unchanged.
        t.view = &back;
        parsePlayerFile(text, t);
        EXPECT_EQ(back.yaw, -250.5f);
        EXPECT_EQ(back.pitch, -63.25f);
        // The front vector is not part of the two stored numbers; it matches only if loading turns
        // the camera as well as setting its angles.
        EXPECT_NEAR(glm::length(back.front - saved.front), 0.0f, 1e-6f);
        if (quests) EXPECT_EQ(loadedQuests, "q1 2 3");

        Game older;
        PlayerFileTargets o = older.targets();
        // Only the writer is set, so the quest section is in the text while these targets have no
        // function to receive it.
        if (quests) o.writeQuests = t.writeQuests;
        Camera untouched;
        untouched.setLook(10.0f, 5.0f);
        o.view = &untouched;
        PlayerFileTargets noView = o;
        // A null view leaves the section out of the text, while o still asks for one when reading.
        noView.view = nullptr;
        parsePlayerFile(formatPlayerFile(noView), o);
        EXPECT_EQ(untouched.yaw, 10.0f);
        EXPECT_EQ(untouched.pitch, 5.0f);
    }
    Game g;
    PlayerFileTargets t = g.targets();
    Camera cam;
    t.view = &cam;
    std::string text = formatPlayerFile(t);
    text = text.substr(0, text.rfind("VIEW")) + "VIEW 1\n12 4000\n";
    parsePlayerFile(text, t);
    EXPECT_EQ(cam.yaw, 12.0f);
    // The limit is 89 degrees, just short of straight up, so 4000 comes back as 89 while the yaw
    // is taken as given.
    EXPECT_EQ(cam.pitch, 89.0f);
}

TEST(PlayerFile, TheRunningGameSavesAndLoadsItThroughTheSaveRoutine) {
    Inventory hotbar;
    ItemObjects objects;
    g_inventory = &hotbar;  // the shell publishes the hotbar
    startItems(hotbar, objects);
    ASSERT_TRUE(g_saveHooks.savePlayer);
    EXPECT_EQ(objects.bag.hotbar, &hotbar);
    objects.player.xp[FISHING] = 4321.5f;
    hotbar.slots[3] = blocks(B_STONE, 7);
    const std::string dir = tempDir();
    Camera camera;  // the published camera: the way the player looks travels too
    // Set after startItems, so the save hook has to look up the published camera when it runs.
    g_camera = &camera;
    camera.setLook(135.0f, -70.0f);
    ASSERT_TRUE(g_saveHooks.savePlayer(dir + "/run.vxl.player"));
    // Spoiling the live values first means that the checks can pass only if the load restores
    // them.
    objects.player.xp[FISHING] = 0;
    hotbar.slots[3].clear();
    camera.setLook(-90.0f, 0.0f);
    ASSERT_TRUE(loadRunningGamePlayerFile(dir + "/run.vxl"));  // as entering play reads it
    EXPECT_EQ(objects.player.xp[FISHING], 4321.5f);
    EXPECT_EQ(hotbar.slots[3].count, 7);
    EXPECT_EQ(camera.yaw, 135.0f);
    EXPECT_EQ(camera.pitch, -70.0f);
    // The globals refer to objects local to this test, so they are cleared, and the hook put back
    // to its default, before those objects go away.
    g_camera = nullptr;
    g_saveHooks.savePlayer = SaveAllHooks{}.savePlayer;
    g_player = nullptr;
    g_playerInv = nullptr;
    g_equipment = nullptr;
    g_inventory = nullptr;
    std::filesystem::remove_all(dir);
}
