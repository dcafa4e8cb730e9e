/*
 * Tests what the menu's actions do to the NPC, the player, the bag and the world, and how the
 * greeting prompt is worded. Some tests call an action's function directly, others go through
 * runNpcMenuAction, which picks the action by its label. Results are read from the NPC, from the
 * global panel flags and targets, and from the notices, so flags and lists are reset between steps
 * where an old value could pass for a new one. NPCs are looked up again by id after most actions
 * instead of being held by reference.
 */
#include <algorithm>
#include <string>

#include "npc/companions/pet_power.h"
#include "panels_fixture.h"
#include "ui/panels/npc_greeting.h"
#include "ui/panels/npc_menu_actions.h"

namespace {

using NpcActions = PanelGame;

// The gain is 5 plus 2 for each earlier gift, capped at 15: 3 earlier gifts give 11, 5 give 15 and
// 9 still give 15.
TEST_F(NpcActions, GiftsRaiseAffinityLessEachTimeUpTo15) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Mira", n.affinity = 50; });
    struct Row {
        int giftsBefore, gain;
    };
    const Row rows[] = {{0, 5}, {1, 7}, {3, 11}, {4, 13}, {5, 15}, {9, 15}};
    for (const Row& r : rows) {
        // Count and affinity are set afresh for each row, so a gain depends on that row alone and
        // never runs into the cap of 100.
        npc(id).giftCount = r.giftsBefore;
        npc(id).affinity = 50;
        // Two are held so that the slot shows exactly one being taken.
        holdItem(IT_CARROT, 2);
        npcGift(id);
        EXPECT_EQ(npc(id).affinity, 50 + r.gain) << r.giftsBefore;
        EXPECT_EQ(npc(id).giftCount, r.giftsBefore + 1);
        EXPECT_EQ(hotbar.slots[0].count, 1);
    }
    EXPECT_EQ(firstNotice(), "Mira: \"How thoughtful! Thank you!\"");
    EXPECT_EQ(npc(id).memories.back(), "Player gifted me an item");
    EXPECT_EQ(npc(id).mood, 1);
    // The last row left giftCount at 10, so this gift is worth 15, and 95 + 15 = 110 is held at
    // 100.
    npc(id).affinity = 95;
    npcGift(id);
    EXPECT_EQ(npc(id).affinity, 100);
    EXPECT_TRUE(hotbar.slots[0].empty());  // the last one given: the slot is emptied
    g_questNotifs.clear();
    npcGift(id);
    EXPECT_EQ(firstNotice(), "No item in active slot to give.");
    // The ten gifts and the one after them make 11; the attempt with an empty hand adds nothing.
    EXPECT_EQ(npc(id).giftCount, 11);
}

// Checks both sides of the limit: 79 is refused with nothing changed, and 80 is accepted.
TEST_F(NpcActions, ProposingNeedsAffinityAbove79) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.affinity = 79; });
    npcPropose(id);
    EXPECT_EQ(firstNotice(), "They don't know you well enough yet...");
    EXPECT_FALSE(npc(id).married);
    EXPECT_EQ(player.statusTimers[STATUS_HOME], 0.0f);

    npc(id).affinity = 80;
    npcPropose(id);
    EXPECT_TRUE(npc(id).married);
    EXPECT_EQ(npc(id).affinity, 100);
    // 300 seconds are the 5 minutes that the notice promises.
    EXPECT_EQ(player.statusTimers[STATUS_HOME], 300.0f);
    ASSERT_GE(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, "Home Buff: +regen & +speed for 5 minutes!");
    // This NPC was given no name, and its answer is credited to "NPC".
    EXPECT_EQ(g_questNotifs[1].text, "NPC: \"Yes! I will marry you!\"");
    g_questNotifs.clear();
    // Affinity is 100 by now, so the refusal can only come from the marriage; it uses the same
    // words as the refusal for low affinity.
    npcPropose(id);  // married already
    EXPECT_EQ(firstNotice(), "They don't know you well enough yet...");
}

// Bond starts at 10 and the largest gain is 30, so no row comes near the 100 at which an animal is
// tamed. That keeps the effects of the food apart from those of taming.
TEST_F(NpcActions, FeedingTamesWithEachFood) {
    struct Row {
        ItemType food;
        float gain;
    };
    const Row rows[] = {{IT_CARROT, 20}, {IT_MUSHROOM, 30}, {IT_RUBY, 10},     {IT_EMERALD, 10},
                        {IT_SAPPHIRE, 10}, {IT_AMETHYST, 10}, {IT_DIAMOND, 10}, {IT_COMET_GEM, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.food);
        const NpcId id = add(MobKind::Sheep, [](NPC& n) { n.bond = 10, n.hp = 10, n.maxHp = 20, n.damage = 3; });
        holdItem(r.food);
        npcFeed(id);
        const NPC& n = npc(id);
        EXPECT_FLOAT_EQ(n.bond, 10 + r.gain);
        EXPECT_TRUE(hotbar.slots[0].empty());
        EXPECT_FALSE(n.isCompanion);
        EXPECT_EQ(n.gem, 0);  // not a companion: no gem carried
        if (r.food == IT_MUSHROOM) {
            // A mushroom also heals 3.
            EXPECT_FLOAT_EQ(n.hp, 13.0f);
        }
        if (r.food == IT_RUBY) {
            // A ruby adds 4 damage.
            EXPECT_FLOAT_EQ(n.damage, 7.0f);
        }
        if (r.food == IT_EMERALD) {
            // An emerald adds 12 hp: 10 + 12 = 22 goes past the maxHp of 20 that the sheep started
            // with, so the gain is not held to that figure.
            EXPECT_FLOAT_EQ(n.hp, 22.0f);
        }
        if (r.food == IT_DIAMOND) {
            // A diamond adds 6 damage.
            EXPECT_FLOAT_EQ(n.damage, 9.0f);
        }
        // For an animal that is not a companion, the comet gem raises the bond and leaves damage,
        // hp and powers alone.
        if (r.food == IT_COMET_GEM) {
            EXPECT_FLOAT_EQ(n.damage, 3.0f);
            EXPECT_FLOAT_EQ(n.hp, 10.0f);
            EXPECT_TRUE(n.powers.empty());
        }
        npcs.remove(id);
    }
    // Nothing else is eaten.
    const NpcId other = add(MobKind::Sheep);
    holdItem(IT_STORAGE_CARTRIDGE);
    npcFeed(other);
    // Refused food stays in the hand, and the bond does not move.
    EXPECT_EQ(hotbar.slots[0].count, 1);
    EXPECT_EQ(npc(other).bond, 0.0f);
}

// A sapphire or an amethyst adds a level, up to the highest a companion
// reaches and no further.
TEST_F(NpcActions, LevelGemsStopAtTheHighestCompanionLevel) {
    struct Case {
        ItemType gem;
        int before, after;
    };
    // Both gems add one level from 1. The third row steps onto the highest level, and the last two
    // start there and must stay.
    const Case cases[] = {{IT_SAPPHIRE, 1, 2},
                          {IT_AMETHYST, 1, 2},
                          {IT_SAPPHIRE, MAX_COMPANION_LEVEL - 1, MAX_COMPANION_LEVEL},
                          {IT_SAPPHIRE, MAX_COMPANION_LEVEL, MAX_COMPANION_LEVEL},
                          {IT_AMETHYST, MAX_COMPANION_LEVEL, MAX_COMPANION_LEVEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gem) + " at " + std::to_string(c.before));
        const NpcId id = add(MobKind::Wolf, [&](NPC& n) {
            n.isCompanion = true;
            n.owner = 0;
            n.bond = 100;
            n.companionLevel = c.before;
        });
        holdItem(c.gem);
        npcFeed(id);
        EXPECT_EQ(npc(id).companionLevel, c.after);
        npcs.remove(id);
    }
}

TEST_F(NpcActions, TamingAt100MakesAPersistentCompanionAndACompanionKeepsItsGem) {
    // One carrot adds 20, so 85 becomes 105 and crosses 100.
    const NpcId id = add(MobKind::Sheep, [](NPC& n) { n.bond = 85; });
    holdItem(IT_CARROT);
    npcs.dmgNumbers.clear();
    npcFeed(id);
    NPC& n = npc(id);
    EXPECT_TRUE(n.isCompanion);
    EXPECT_EQ(n.owner, 0);
    EXPECT_TRUE(n.persistent);
    EXPECT_EQ(n.state, Follow);
    EXPECT_EQ(n.powers, std::vector<PetPower>{PP_TACKLE});
    // Two numbers appear: one for the feeding, then the mark of the taming, known by its amount of
    // -999.
    ASSERT_EQ(npcs.dmgNumbers.size(), 2u);
    EXPECT_EQ(npcs.dmgNumbers[1].amount, -999.0f);

    // A second carrot only adds to the bond: no second taming.
    n.bond = 50.0f;
    npcs.dmgNumbers.clear();
    holdItem(IT_CARROT);
    npcFeed(id);
    EXPECT_FLOAT_EQ(npc(id).bond, 70.0f);
    EXPECT_EQ(npcs.dmgNumbers.size(), 1u) << "no second taming mark";
    EXPECT_EQ(npc(id).powers, std::vector<PetPower>{PP_TACKLE});
    // A diamond for a companion that knows POUNCE: damage, and POUNCE once.
    npc(id).powers = {PP_TACKLE, PP_POUNCE};
    const float damage = npc(id).damage;
    holdItem(IT_DIAMOND);
    npcFeed(id);
    // The gem also levels the companion up (damage x 1.1).
    EXPECT_FLOAT_EQ(npc(id).damage, (damage + 6.0f) * 1.1f);
    EXPECT_EQ(std::count(npc(id).powers.begin(), npc(id).powers.end(), PP_POUNCE), 1);
    // Starting at the top shows that the comet gem's own 10 cannot lift the bond over 100.
    npc(id).bond = 100.0f;

    const int level = npc(id).level;
    holdItem(IT_COMET_GEM);
    npcFeed(id);
    EXPECT_EQ(npc(id).gem, IT_COMET_GEM);
    EXPECT_EQ(npc(id).storage[0].item, IT_COMET_GEM);  // where the next level-up finds it
    EXPECT_EQ(npc(id).level, level + 1);
    EXPECT_FLOAT_EQ(npc(id).bond, 100.0f);
}

// The limit counts companions that are off the disk. The test walks that count from five to four,
// by storing one, and back to five, by releasing another, with a try on each side of the limit.
TEST_F(NpcActions, CaptureAndReleaseKeepFiveActiveCompanions) {
    std::vector<NpcId> mine;
    for (int i = 0; i < 5; ++i) mine.push_back(add(MobKind::Bunny, [](NPC& n) { n.isCompanion = true, n.owner = 0; }));
    const NpcId wild = add(MobKind::Sheep);
    // Five are active, so the wild sheep is refused and must stay wild, not become a companion
    // that has no place.
    npcCaptureToDisk(wild);
    EXPECT_EQ(firstNotice(), "Companion disk full! Store an active companion first.");
    EXPECT_FALSE(npc(wild).onDisk);
    EXPECT_FALSE(npc(wild).isCompanion);
    // An existing companion is never refused.
    npcCaptureToDisk(mine[0]);
    EXPECT_TRUE(npc(mine[0]).onDisk);
    EXPECT_EQ(npc(mine[0]).name, "Bunny");
    EXPECT_EQ(firstNotice(), "Bunny captured to disk!");
    // Four active now: the wild one fits and becomes a persistent companion.
    npcCaptureToDisk(wild);
    EXPECT_TRUE(npc(wild).onDisk && npc(wild).isCompanion && npc(wild).persistent);
    EXPECT_EQ(npc(wild).owner, 0);
    EXPECT_EQ(npc(wild).powers, std::vector<PetPower>{PP_TACKLE});
    // Releasing with four active works and puts it 2 ahead of the camera.
    npcReleaseFromDisk(wild);
    EXPECT_FALSE(npc(wild).onDisk);
    EXPECT_EQ(npc(wild).state, Follow);
    EXPECT_EQ(npc(wild).pos, camera.position + glm::vec3(0, 0, 2));
    EXPECT_EQ(firstNotice(), "Sheep released!");
    // Five active: the sixth stays on the disk.
    npcReleaseFromDisk(mine[0]);
    EXPECT_EQ(firstNotice(), "Too many active companions! Store one first.");
    EXPECT_TRUE(npc(mine[0]).onDisk);
}

TEST_F(NpcActions, ReactionsTakeTheirCodeAndTime) {
    const NpcId id = add(MobKind::Sheep, [](NPC& n) { n.bond = 30; });
    // The codes are those of PRAISE, PLAY, SCOLD and DANCE. The time is 0.5 plus the draw modulo
    // 3, so a draw of 5 gives 2.5 seconds, the same as a draw of 2.
    const std::pair<int, int> rows[] = {{1, 0}, {2, 1}, {3, 2}, {6, 5}};
    for (const auto& [code, draw] : rows) {
        randValue = draw;
        npcReaction(id, code);
        EXPECT_EQ(npc(id).companionReaction, code);
        EXPECT_FLOAT_EQ(npc(id).companionReactionTimer, 0.5f + static_cast<float>(draw % 3));
    }
}

TEST_F(NpcActions, AttackDamageFallsWithTheDefenceGene) {
    // At melee 1 the damage is 5 x (1 - 0.4 x gene): a gene of 0.5 gives 5 x 0.8 = 4, and a full
    // gene still lets 3 through.
    const std::pair<float, float> rows[] = {{0.0f, 5.0f}, {0.5f, 4.0f}, {1.0f, 3.0f}};
    for (const auto& [gene, damage] : rows) {
        // The gene is copied under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        const NpcId id = add(MobKind::Human, [g = gene](NPC& n) { n.hp = n.maxHp = 40, n.genome.genes[6] = g; });
        player.stats.meleeDamage = 1.0f;
        npcs.dmgNumbers.clear();
        npcAttack(id);
        EXPECT_FLOAT_EQ(npc(id).hp, 40 - damage) << gene;
        // One blow turns a villager hostile and sends it after the player, with the provoked timer
        // at 30.
        EXPECT_EQ(npc(id).disposition, Hostile);
        EXPECT_EQ(npc(id).state, Chase);
        EXPECT_FLOAT_EQ(npc(id).provokedTimer, 30.0f);
        ASSERT_EQ(npcs.dmgNumbers.size(), 1u);
        EXPECT_FLOAT_EQ(npcs.dmgNumbers[0].amount, damage);
        npcs.remove(id);
    }
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.hp = n.maxHp = 40, n.genome.genes[6] = 0; });
    player.stats.meleeDamage = 2.0f;
    npcAttack(id);
    // Melee damage is a factor: 5 x 2 = 10 off 40 leaves 30.
    EXPECT_FLOAT_EQ(npc(id).hp, 30.0f);
}

// The search box reaches 4 blocks sideways and 7 up from cagePos. One bar at its far corner keeps
// the dragon captive, and a bar one block further out does not count.
TEST_F(NpcActions, FreeingTheDragonWaitsForEveryBar) {
    const glm::vec3 cage(BASE + 10, FLOOR_Y + 1, BASE + 10);
    const NpcId id = add(MobKind::Dragon, [&](NPC& n) { n.captive = true, n.cagePos = cage; });
    poke(world, BASE + 14, FLOOR_Y + 8, BASE + 6, B_IRON_BARS);  // a corner of the box
    npcFreeDragon(id);
    EXPECT_TRUE(npc(id).captive);
    EXPECT_FALSE(npc(id).isCompanion);
    // The refusal is spoken by the dragon, so the dialogue opens in this case too.
    EXPECT_EQ(npc(id).dialogueLines.front(), "The cage bars still hold. Break every bar to free me.");
    EXPECT_TRUE(g_dialogueOpen);
    EXPECT_EQ(g_dialogueNPC, id);

    poke(world, BASE + 14, FLOOR_Y + 8, BASE + 6, B_AIR);
    poke(world, BASE + 15, FLOOR_Y + 8, BASE + 6, B_IRON_BARS);  // outside the box
    // Cleared so that the dialogue flag checked at the end can only come from the second try.
    g_dialogueOpen = false;
    g_dialogueNPC = 0;
    npcFreeDragon(id);
    const NPC& d = npc(id);
    EXPECT_FALSE(d.captive);
    EXPECT_TRUE(d.isCompanion && d.persistent);
    EXPECT_EQ(d.owner, 0);
    EXPECT_EQ(d.powers, std::vector<PetPower>{PP_TACKLE});
    ASSERT_EQ(d.dialogueLines.size(), 3u);
    EXPECT_EQ(d.dialogueLines[0], "At last... free! The sky is mine again!");
    EXPECT_TRUE(g_dialogueOpen);
}

TEST_F(NpcActions, TradeSaysWhyItWontAndOtherwiseOpensTheShopView) {
    const NpcId id = add(MobKind::Human, [](NPC& n) {
        n.name = "Oswin", n.hasShop = true, n.tier = 3, n.role = 0;
    });
    struct Row {
        bool open;
        uint8_t mood;
        const char* notice;
    };
    // Each refusal has a single cause: the closed shop comes with a calm mood, and the two bad
    // moods come with an open shop.
    const Row refusals[] = {{false, 0, "Sorry, we're closed for the night."},
                            {true, 3, "I won't do business with you right now!"},
                            {true, 2, "Please, just leave me alone!"}};
    for (const Row& r : refusals) {
        npc(id).shopOpen = r.open;
        npc(id).mood = r.mood;
        runNpcMenuAction("TRADE", id);
        EXPECT_EQ(firstNotice(), r.notice);
        EXPECT_FALSE(g_npcShopOpen);
        // A refused trade must leave the bag closed as well as the shop.
        EXPECT_FALSE(bag.open);
    }
    npc(id).shopOpen = true;
    npc(id).mood = 0;
    runNpcMenuAction("TRADE", id);
    ASSERT_TRUE(g_npcShopOpen);
    EXPECT_EQ(g_npcShopTarget, id);
    EXPECT_TRUE(bag.open && bag.shopOpen && bag.merchantShopOpen);
    // Tier 3 puts "[Elite]" before the merchant's name.
    EXPECT_EQ(bag.shopTitle, "[Elite] Oswin");
    const NPC& n = npc(id);
    EXPECT_FALSE(n.shop[0].empty());  // refilled
    // The bag shows a copy of the merchant's 27 slots, so stock and prices must agree slot by
    // slot.
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(bag.shopStock[i].block, n.shop[i].block);
        EXPECT_EQ(bag.shopStock[i].item, n.shop[i].item);
        EXPECT_EQ(bag.shopPrices[i], n.shopPrices[i]);
    }
    // A sleeping merchant's TALK only says so.
    npc(id).sleeping = true;
    runNpcMenuAction("TALK", id);
    EXPECT_EQ(firstNotice(), "Zzz... (sleeping)");
    EXPECT_FALSE(g_dialogueOpen);
}

TEST_F(NpcActions, AColonyPadCoversOpenGroundAndSpawnsTwoSettlers) {
    // The founder stands on block (BASE, FLOOR_Y, BASE + 10), which becomes the middle of the pad.
    // The pad replaces the ground itself, one block below the feet.
    const NpcId id = add(MobKind::Human, {}, glm::vec3(BASE + 0.5f, FLOOR_Y + 1, BASE + 10.5f));
    runNpcMenuAction("BUILD COLONY", id);
    int planks = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) planks += world.getBlock(BASE + dx, FLOOR_Y, BASE + 10 + dz) == B_OAK_PLANKS;
    // The pad reaches 2 blocks each way, 5 x 5 = 25, and the block 3 away must still be grass.
    EXPECT_EQ(planks, 25);
    EXPECT_EQ(world.getBlock(BASE + 3, FLOOR_Y, BASE + 10), B_GRASS);
    const NPC& f = npc(id);
    EXPECT_EQ(f.name, "Colony Founder");
    EXPECT_EQ(f.role, 5);
    EXPECT_TRUE(f.colonist && f.persistent);
    // The founder and two settlers.
    ASSERT_EQ(npcs.npcs.size(), 3u);
    std::vector<int> roles;
    for (const NPC& s : npcs.npcs) {
        if (s.id == id) continue;
        EXPECT_EQ(s.kind, MobKind::Human);
        EXPECT_TRUE(s.colonist && s.persistent);
        // Settlers share the founder's home, which ties them to the same colony.
        EXPECT_EQ(s.home, f.home);
        EXPECT_EQ(s.dialogueLines, std::vector<std::string>{"Glad to be part of the new settlement!"});
        roles.push_back(s.role);
    }
    // Compared in the order in which the settlers stand in the list, so their order of creation
    // counts too.
    EXPECT_EQ(roles, (std::vector<int>{3, 6}));
    EXPECT_TRUE(noticed("Colony founded! Settlers will begin arriving."));
}

TEST_F(NpcActions, AColonyPadLeavesAChestAndItsContents) {
    // One block off the middle in both directions, so it lies well inside the pad.
    const glm::ivec3 chest(BASE + 1, FLOOR_Y, BASE + 11);
    poke(world, chest.x, chest.y, chest.z, B_CHEST);
    world.getChest(chest)[4] = ChestSlot{};
    world.getChest(chest)[4].block = B_STONE;
    world.getChest(chest)[4].count = 12;
    const NpcId id = add(MobKind::Human, {}, glm::vec3(BASE + 0.5f, FLOOR_Y + 1, BASE + 10.5f));
    runNpcMenuAction("BUILD COLONY", id);
    // The block and its contents are checked separately, since a chest could be put back empty.
    // The planks in the middle then show that the rest of the pad was still laid.
    EXPECT_EQ(world.getBlock(chest.x, chest.y, chest.z), B_CHEST);
    EXPECT_EQ(world.getChest(chest)[4].count, 12);
    EXPECT_EQ(world.getBlock(BASE, FLOOR_Y, BASE + 10), B_OAK_PLANKS);
}

TEST_F(NpcActions, AColonyInsideABuildGroupsRegionChangesNoBlock) {
    GroupPerms& perms = GroupPerms::get();
    perms.createGroup("keep");
    // The region spans the whole pad, which runs from BASE - 2 to BASE + 2 in x and from BASE + 8
    // to BASE + 12 in z, so all 25 blocks are protected.
    perms.addRegion("keep", glm::ivec3(BASE - 8, 0, BASE), glm::ivec3(BASE + 8, 200, BASE + 20), "");
    ASSERT_EQ(perms.regions.size(), 1u);
    const NpcId id = add(MobKind::Human, {}, glm::vec3(BASE + 0.5f, FLOOR_Y + 1, BASE + 10.5f));
    runNpcMenuAction("BUILD COLONY", id);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) EXPECT_EQ(world.getBlock(BASE + dx, FLOOR_Y, BASE + 10 + dz), B_GRASS);
}

// Needs no world, because the prompt is built from the NPC, the notoriety and the player's name
// alone. The calls use 0, 1, 10 and 25, which give the words CLEAN, OFFENDER, CRIMINAL and
// INFAMOUS.
TEST(NpcGreeting, PromptsFollowNotorietyRoleAndMemories) {
    NPC n;
    n.kind = MobKind::Human;
    n.name = "Mira";
    n.trait = 1;
    const std::string head = "You are Mira, a Human in a voxel world. Your personality is jovial and friendly. ";
    const std::string tail = " Greet the player (Ann) in character. Max 1 sentence.";
    EXPECT_EQ(npcGreetingPrompt(n, 0, "Ann"), head + "The player's reputation is: CLEAN." + tail);
    EXPECT_EQ(npcGreetingPrompt(n, 1, "Ann"), head + "The player's reputation is: OFFENDER." + tail);
    EXPECT_EQ(npcGreetingPrompt(n, 10, "Ann"), head + "The player's reputation is: CRIMINAL." + tail);
    // Role 3 adds a sentence on how to behave, which role 0 did not get at the same notoriety of
    // 10. At 25 the suspicion turns into fear.
    n.role = 3;
    EXPECT_EQ(npcGreetingPrompt(n, 10, "Ann"),
              head + "The player's reputation is: CRIMINAL. You are suspicious and hostile." + tail);
    EXPECT_EQ(npcGreetingPrompt(n, 25, "Ann"),
              head + "The player's reputation is: INFAMOUS. You are terrified and back away." + tail);
    n.role = 0;
    for (int i = 1; i <= 7; ++i) n.memories.push_back("m" + std::to_string(i));
    // Only the last five of the seven memories are used, oldest first. Each ends in a full stop
    // and a space and the tail begins with a space, so two spaces meet there.
    EXPECT_EQ(npcGreetingPrompt(n, 0, "Ann"), head + "The player's reputation is: CLEAN. Recent memories: m3. m4. m5. m6. m7. " + tail);
    n.name.clear();
    // With no name the kind stands in for it. rfind from position 0 is a test for the prefix.
    EXPECT_EQ(npcGreetingPrompt(n, 0, "Ann").rfind("You are Human, a Human", 0), 0u);
}

TEST_F(NpcActions, TalkGreetsThroughTheModelAndAMoodSpeaksFirst) {
    const NpcId quiet = add(MobKind::Human, [](NPC& n) { n.name = "Mira"; });
    NotorietyManager::get().notoriety = 12.0f;
    runNpcMenuAction("TALK", quiet);
    EXPECT_TRUE(g_dialogueOpen);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], npcGreetingPrompt(npc(quiet), 12.0f, "Ann"));
    // The fixture keeps the reply callback, so calling it plays the model's answer. The answer
    // then becomes the NPC's only dialogue line and its speech line.
    replies[0]("Well met.");
    EXPECT_EQ(npc(quiet).dialogueLines, std::vector<std::string>{"Well met."});
    EXPECT_EQ(npc(quiet).speechLine, "Well met.");

    // Mood 2 is handled before the dialogue: the NPC says its line and flees for 8 seconds, and no
    // dialogue opens.
    const NpcId scared = add(MobKind::Human, [](NPC& n) { n.mood = 2; });
    runNpcMenuAction("TALK", scared);
    EXPECT_FALSE(g_dialogueOpen);
    EXPECT_EQ(npc(scared).state, Flee);
    EXPECT_EQ(npc(scared).dialogueLines.front(), "Please... don't hurt me. I want nothing to do with you.");
    EXPECT_FLOAT_EQ(npc(scared).fleeTimer, 8.0f);
    EXPECT_EQ(prompts.size(), 1u);  // it has a line now: no greeting asked
}

TEST_F(NpcActions, LaterPanelsOpenOnlyOnceTheyAreDrawn) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.quest.title = "Old debts"; });
    runNpcMenuAction("QUEST", id);
    // Nothing would draw the panel yet, so choosing QUEST must not open it.
    EXPECT_FALSE(g_questPanelOpen);
    // An empty function is enough, because the action only asks whether the hook is set.
    g_hudPassHooks.questPanel = [](int, int) {};
    runNpcMenuAction("QUEST", id);
    runNpcMenuAction("INSPECT", id);  // the pass draws the inspect sheet itself
    EXPECT_TRUE(g_questPanelOpen);
    EXPECT_EQ(g_questPanelNPC, id);
    EXPECT_TRUE(g_npcInspectOpen);
    EXPECT_EQ(g_npcInspectTarget, id);
    // An NPC without a quest asks the quest maker first.
    NpcId asked = 0;
    g_npcMenuHooks.buildQuest = [&](uint32_t npcId) { asked = npcId; };
    const NpcId other = add(MobKind::Human);
    runNpcMenuAction("QUEST", other);
    EXPECT_EQ(asked, other);
    // The panel opens for the new NPC even though the hook here makes no quest.
    EXPECT_EQ(g_questPanelNPC, other);
}

}  // namespace

namespace {

TEST_F(NpcActions, AWildBattleFightsCopiesAndKeepsTheCompanionsId) {
    // Added first, so a search that ignored onDisk would pick this one and not the wolf.
    const NpcId stored = add(MobKind::Bunny, [](NPC& n) { n.isCompanion = true, n.owner = 0, n.onDisk = true; });
    const NpcId mine = add(MobKind::Wolf, [](NPC& n) { n.isCompanion = true, n.owner = 0, n.name = "Rex"; });
    const NpcId wild = add(MobKind::Sheep, [](NPC& n) { n.level = 8; });
    runNpcMenuAction("BATTLE", wild);
    ASSERT_TRUE(g_petBattleOpen);
    EXPECT_TRUE(g_battleUseAnimalNPCs);
    EXPECT_EQ(g_battleCompanionId, mine);
    EXPECT_EQ(g_battlePlayerAnimalNPC.name, "Rex");
    EXPECT_EQ(g_battleEnemyAnimalNPC.name, "Sheep");
    // The copy gets the powers that suit level 8, since the wild sheep has none of its own.
    EXPECT_EQ(g_battleEnemyAnimalNPC.powers, (std::vector<PetPower>{PP_TACKLE, PP_POUNCE, PP_GROWL}));
    EXPECT_TRUE(npc(wild).powers.empty());  // the wild animal itself is left as it was
    // A level-9 wolf knows the same three; level 12 would add a fourth.
    g_petBattleOpen = false;
    const NpcId wolf = add(MobKind::Wolf, [](NPC& n) { n.level = 9; });
    runNpcMenuAction("BATTLE", wolf);
    ASSERT_TRUE(g_petBattleOpen);
    EXPECT_EQ(g_battleEnemyAnimalNPC.powers, (std::vector<PetPower>{PP_TACKLE, PP_POUNCE, PP_GROWL}));
    EXPECT_EQ(g_battleLog, "Wild battle! Choose a move!");
    EXPECT_EQ(g_battlePhase, 0);
    (void)stored;
    g_petBattleOpen = false;
}

// The bag opens together with the panel, which starts at index 0.
TEST_F(NpcActions, StorageOpensTheCompanionPanelBesideTheBag) {
    const NpcId pet = add(MobKind::Bunny, [](NPC& n) { n.isCompanion = true, n.owner = 0; });
    runNpcMenuAction("STORAGE", pet);
    EXPECT_TRUE(g_companionPanelOpen);
    EXPECT_EQ(g_companionPanelTarget, pet);
    EXPECT_EQ(g_companionPanelIdx, 0);
    EXPECT_TRUE(bag.open);
}

}  // namespace
