// What the held item does to the creature a right press picked.
#include <string>

#include "app/npc_orders_wiring.h"
#include "guilds/notoriety.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/held_on_creature.h"
#include "npc/combat/pickpocket.h"
#include "items/achievements.h"
#include "net/network.h"
#include "npc/companions/make_companion.h"
#include "panels_fixture.h"

namespace {

// Tests put an item in the selected hotbar slot, add creatures and press on them through use(),
// which calls useHeldOnCreature directly. They then check the creature, the hotbar and bag, the
// notices and the player's xp. The wand test instead goes through the hook that installNpcOrders
// sets. The cooldown, the editor flag, the combat hooks and the network pointers are globals that
// outlive a test, so the fixture resets them around each one.
struct HeldOn : PanelGame {
    std::vector<std::string> editorOpened;
    void SetUp() override {
        PanelGame::SetUp();
        g_pickpocketCooldown = 0.0f;
        g_nbtOpen = false;
        g_nbtTarget = 0;
    }
    void TearDown() override {
        g_pickpocketCooldown = 0.0f;
        g_combatHooks = CombatHooks{};
        // A peer left set would make the next test run as a joined game, where the wand does not
        // open the editor.
        Network::get().serverPeer = nullptr;
        Network::get().serverHost = nullptr;
        g_nbtOpen = false;
        PanelGame::TearDown();
    }
    glm::vec3 eye() const { return glm::vec3(BASE + 0.5f, FLOOR_Y + 2.6f, BASE + 0.5f); }
    // A press on the creature with what is held, the eye where the player stands.
    void use(NpcId id, glm::vec3 from) { useHeldOnCreature(npc(id), from, {}); }
    // Creatures are passed by id and looked up at each press, since adding one can move the list
    // and leave a reference dangling.
    void use(NpcId id) { use(id, eye()); }
    int heldCount() const { return hotbar.slots[hotbar.selected].count; }
    // Sums over all the bag's stacks; the hotbar is not counted.
    int bagCount(ItemType it) const {
        int n = 0;
        for (const BagSlot& s : bag.bag)
            if (s.item == it) n += s.count;
        return n;
    }
};

TEST_F(HeldOn, ThiefGlovesRollAgainstTheChanceAndShareTheCooldown) {
    // This chance is the edge that the two rolls below stand on: 250 in 1000 is not under 0.25 and
    // fails, 249 is and succeeds.
    EXPECT_FLOAT_EQ(pickpocketChance(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(pickpocketChance(30, 1), 0.75f);
    holdItem(IT_THIEF_GLOVES);
    const NpcId mark = add(MobKind::Human);
    randValue = 250;  // a roll of exactly 0.25 fails
    use(mark);
    EXPECT_EQ(npc(mark).state, Fight);
    EXPECT_EQ(firstNotice(), "Caught pickpocketing!");
    EXPECT_EQ(npc(mark).memories.back(), "Player attempted to pickpocket me");
    // A failed attempt starts the cooldown too, and it holds for every mark, not just this one.
    EXPECT_FLOAT_EQ(g_pickpocketCooldown, 8.0f);
    EXPECT_EQ(bagCount(IT_COIN), 0);

    // Within the cooldown the gloves fall through to taming: a Human is not
    // tamed, so nothing happens at all.
    const NpcId other = add(MobKind::Human);
    // The lowest roll would win, so the silence that follows comes from the cooldown and not from
    // bad luck.
    randValue = 0;
    const size_t notices = g_questNotifs.size();
    use(other);
    EXPECT_EQ(npc(other).state, Idle);
    EXPECT_TRUE(npc(other).memories.empty());
    EXPECT_EQ(g_questNotifs.size(), notices);
    EXPECT_EQ(heldCount(), 1);

    g_pickpocketCooldown = 0.0f;
    // Achievements are global; clearing this one makes the last check prove that this theft
    // unlocked it.
    g_achievements[8].unlocked = false;
    randValue = 249;  // 0.249 < 0.25; the purse holds 10 + 249 % 41 = 13
    use(other);
    EXPECT_EQ(firstNotice(), "Pickpocketed 13 coins!");
    EXPECT_EQ(bagCount(IT_COIN), 13);
    EXPECT_EQ(NotorietyManager::get().pickpockets, 1);
    EXPECT_FLOAT_EQ(player.xp[THIEVING], 12.0f);
    EXPECT_EQ(npc(other).memories.back(), "Player pickpocketed me with thief gloves");
    EXPECT_TRUE(g_achievements[8].unlocked);  // a purse lifted either way counts for "Five Finger Discount"
}

TEST_F(HeldOn, AHostileWolfTakesOnlyGemsAndIsHealedWhenTamed) {
    // Starts hurt, so that the healing on taming can be seen.
    const NpcId wolf = add(MobKind::Wolf, [](NPC& n) { n.hp = 4.0f; });
    ASSERT_EQ(mobDesc(MobKind::Wolf).disposition, Hostile);
    holdItem(IT_COOKED_MEAT, 3);
    use(wolf);
    EXPECT_EQ(npc(wolf).bond, 0.0f);
    EXPECT_EQ(heldCount(), 3);
    holdItem(IT_DIAMOND, 3);
    use(wolf);
    // One diamond gives 60 and the wolf stays wild; the second tames it. Two of the three are
    // spent, and the third press must leave the last one.
    EXPECT_EQ(npc(wolf).bond, 60.0f);
    EXPECT_FALSE(npc(wolf).isCompanion);
    use(wolf);
    EXPECT_TRUE(npc(wolf).isCompanion);
    EXPECT_EQ(npc(wolf).owner, 0);
    EXPECT_EQ(npc(wolf).state, Follow);
    EXPECT_EQ(npc(wolf).hp, npc(wolf).maxHp);
    EXPECT_FALSE(npc(wolf).onDisk);
    EXPECT_EQ(heldCount(), 1);
    EXPECT_EQ(npcs.dmgNumbers.back().amount, -999.0f);  // the tamed marker
    use(wolf);  // a companion takes no more
    EXPECT_EQ(heldCount(), 1);
}

TEST_F(HeldOn, ASixthTamedCreatureGoesToTheDisk) {
    // Four bunnies count and the stored cat does not, so the first sheep is the fifth companion
    // and still walks along; the second is over the limit of five.
    for (int i = 0; i < 4; ++i) add(MobKind::Bunny, [](NPC& n) { makePlayerCompanion(n); });
    add(MobKind::Cat, [](NPC& n) { makePlayerCompanion(n), n.onDisk = true; });  // stored: not counted
    holdItem(IT_COMET_GEM, 2);
    const NpcId fifth = add(MobKind::Sheep);
    use(fifth);
    EXPECT_TRUE(npc(fifth).isCompanion);
    EXPECT_FALSE(npc(fifth).onDisk);
    const NpcId sixth = add(MobKind::Sheep);
    use(sixth);
    EXPECT_TRUE(npc(sixth).isCompanion);
    EXPECT_TRUE(npc(sixth).onDisk);
}

TEST_F(HeldOn, ARemovedSaddleGoesToTheHotbarThenTheBagElseStays) {
    const NpcId horse = add(MobKind::Horse, [](NPC& n) { makePlayerCompanion(n); });
    holdItem(IT_SADDLE, 1);
    use(horse);
    EXPECT_TRUE(npc(horse).saddled);
    EXPECT_EQ(firstNotice(), "Saddle applied! Press E to mount Horse.");
    EXPECT_TRUE(hotbar.slots[hotbar.selected].empty());

    // Another saddle in hand and no free hotbar slot: into the bag.
    for (HotbarSlot& s : hotbar.slots) s.block = B_DIRT, s.count = 64;
    // Comes after the fill, which would otherwise overwrite the saddle in the selected slot.
    holdItem(IT_SADDLE, 1);
    use(horse);
    EXPECT_FALSE(npc(horse).saddled);
    EXPECT_EQ(bagCount(IT_SADDLE), 1);
    EXPECT_EQ(firstNotice(), "Saddle removed from Horse.");

    // No room anywhere: the saddle stays on.
    npc(horse).saddled = true;
    for (BagSlot& s : bag.bag) s.block = B_STONE, s.count = 64;
    use(horse);
    EXPECT_TRUE(npc(horse).saddled);
    EXPECT_EQ(firstNotice(), "No room for the saddle: it stays on the Horse.");
}

TEST_F(HeldOn, TheSpyglassWorksBeyondEightBlocks) {
    holdItem(IT_SPYGLASS);
    struct Case {
        float distance;
        float xp;
        bool flees;
    };
    // At exactly 8 blocks nothing is earned, so the limit itself is outside the range. At 10 the
    // sheep notices and flees; at 20 it pays more xp and stays calm.
    for (const Case c : {Case{8.0f, 0.0f, false}, Case{10.0f, 10.0f, true}, Case{20.0f, 15.0f, false}}) {
        // The player is shared by the three cases, so xp from the one before must not add up.
        player.xp[AGILITY] = 0.0f;
        const glm::vec3 from = eye();
        const NpcId deer = add(MobKind::Sheep, {}, from + glm::vec3(0.0f, 0.0f, c.distance));
        use(deer, from);
        EXPECT_FLOAT_EQ(player.xp[AGILITY], c.xp) << c.distance;
        EXPECT_EQ(npc(deer).state == Flee, c.flees) << c.distance;
        if (c.flees) {
            EXPECT_FLOAT_EQ(npc(deer).stateTimer, 5.0f);
        }
        npcs.remove(deer);
    }
}

TEST_F(HeldOn, CarrotsHealHorsesAndEmptyHandsPetSmallAnimals) {
    // Health 5 of 12: the carrot must fill it and stop at the maximum.
    const NpcId horse = add(MobKind::Horse, [](NPC& n) { n.hp = 5.0f, n.maxHp = 12.0f; });
    holdItem(IT_CARROT, 2);
    use(horse);
    EXPECT_EQ(npc(horse).hp, 12.0f);
    EXPECT_EQ(heldCount(), 1);
    EXPECT_EQ(npc(horse).bond, 0.0f);  // fed, not tamed
    const NpcId cat = add(MobKind::Cat);
    // One carrot is left, and it would be used on the cat in place of the empty hand.
    hotbar.slots[hotbar.selected] = HotbarSlot{};
    use(cat);
    EXPECT_EQ(firstNotice(), "You petted the Cat!");
    EXPECT_EQ(npc(cat).emote, 2);
    EXPECT_FLOAT_EQ(player.xp[AGILITY], 2.0f);
}

TEST_F(HeldOn, TheRubberChickenCalmsAFightingGuard) {
    // The cooldown starts at 1 so that the rise to 3 shows the chicken delays the next attack as
    // well as ending the fight.
    const NpcId guard = add(MobKind::Human, [](NPC& n) { n.role = 3, n.state = Fight, n.attackCooldown = 1.0f; });
    holdItem(IT_RUBBER_CHICKEN);
    use(guard);
    EXPECT_EQ(npc(guard).state, Idle);
    EXPECT_FLOAT_EQ(npc(guard).attackCooldown, 3.0f);
    EXPECT_EQ(npc(guard).emote, 7);
    EXPECT_EQ(firstNotice(), "The guard is utterly baffled by the rubber chicken!");
}

// Through the game's own wiring of the right press.
TEST_F(HeldOn, TheWandOpensTheEditorOnlyOutsideAJoinedGame) {
    installNpcOrders();
    std::vector<int> modCalls;
    g_interactHooks.modItemUsed = [&](uint16_t item, int, int, int) { modCalls.push_back(item); };
    const NpcId id = add(MobKind::Sheep);
    holdItem(IT_NPC_WAND);
    int fake = 0;
    // Any non-null peer marks the game as joined. The address is that of a local, so it is taken
    // back right after the press.
    Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fake);
    g_combatHooks.pressOnCreature(npc(id), 0);
    Network::get().serverPeer = nullptr;
    // The mod hook hears of the press even in a joined game; only the editor is held back.
    EXPECT_EQ(modCalls, std::vector<int>{IT_NPC_WAND});
    EXPECT_FALSE(g_nbtOpen);
    // The refused wand does not fall through to taming either.
    EXPECT_EQ(npc(id).bond, 0.0f);

    g_combatHooks.pressOnCreature(npc(id), 0);
    EXPECT_EQ(modCalls.size(), 2u);
    EXPECT_TRUE(g_nbtOpen);
    EXPECT_EQ(g_nbtTarget, id);
}

}  // namespace
