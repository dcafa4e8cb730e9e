/*
 * Steps playerConditions through a fixed number of frames and checks what falls, lava, fire,
 * missing air, depth, statuses and a broken guard do to health, gear and notices. A test sets up
 * one condition in the camera, world, equipment or status timers, runs the frames, then reads the
 * results back. Part of the state lies in globals such as g_airTimer, g_questNotifs, g_gameMode
 * and g_conditionHooks, which outlive a test, so it must be reset before the frames run. Smaller
 * tests call the helpers for air capacity, walking speed and death texts directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "items/upkeep/conditions.h"
#include "items/equipment.h"
#include "items/player.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// Counts exact matches, so a notice whose number differs, such as another hop count, is not
// included. Notices pile up in g_questNotifs until it is cleared, which lets a count of 1 also
// prove that nothing was repeated.
int noticesSaying(const std::string& text) {
    return static_cast<int>(std::count_if(g_questNotifs.begin(), g_questNotifs.end(),
                                          [&](const QuestNotif& n) { return n.text == text; }));
}

ItemInstance one(ItemType item) {
    ItemInstance i;
    i.item = item;
    i.count = 1;
    return i;
}

// A walking player standing with the feet at y = 64 (eye cell 65, the cell
// below 64) in a world whose water level is 96.
struct Conditions : ::testing::Test {
    World world{WorldThreads::None};
    Player player;
    Camera cam;
    EquipmentManager eq;
    std::vector<Sparkle> sparkles;

    void SetUp() override {
        // playerConditions takes no state object, so what it carries from frame to frame lies
        // outside its arguments and would otherwise leak in from the previous test.
        resetConditions();
        g_questNotifs.clear();
        g_conditionHooks.sparkle = [this](const Sparkle& s) { sparkles.push_back(s); };
        cam.walking = true;
        cam.position = {0.5f, 64.0f, 0.5f};
        // Floors for the two places used here: the usual one, and the spot at 5.5 where the lava
        // test steps aside.
        poke(world, 0, 63, 0, B_STONE);
        poke(world, 5, 63, 5, B_STONE);
    }
    // The sparkle hook holds a pointer to this fixture. Left installed, it would push into a
    // destroyed vector on the next burst.
    void TearDown() override { g_conditionHooks = ConditionHooks{}; }
    // Simulated time is n * dt. Steps such as 0.125 and 0.5 are exact in binary, so sums like 4 *
    // 0.125 reach a limit exactly on the expected frame.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) playerConditions(dt, &player, &cam, &world, &eq, 96);
    }
};

TEST_F(Conditions, LandingDamageGoesStraightToHealthAndIsUsedUp) {
    player.hp = 10.0f;
    player.stats.armor = 50.0f;  // landing ignores armour
    // More than the 10 health left, so the result must stop at 0 and not reach -2.5. The pending
    // value is cleared once applied, or the same landing would hurt again next frame.
    cam.pendingFallDamage = 12.5f;
    frames(1, 0.016f);
    EXPECT_EQ(player.hp, 0.0f);
    EXPECT_EQ(cam.pendingFallDamage, 0.0f);
}

// The notice depends on the chain being a multiple of five, not on it growing: the chain drops
// from 10 to 5 and is still announced.
TEST_F(Conditions, HopExperienceAndTheNoticeEveryFifthHop) {
    const struct {
        int chain;
        bool notice;
    } cases[] = {{6, false}, {10, true}, {5, true}, {7, false}};
    for (auto& c : cases) {
        g_questNotifs.clear();
        // Experience carries over between the cases, so each one compares with its own starting
        // value.
        const float before = player.xp[AGILITY];
        cam.hopCount = c.chain;
        cam.hopXp = 3.0f;
        frames(1, 0.016f);
        EXPECT_GT(player.xp[AGILITY], before) << c.chain;
        EXPECT_EQ(cam.hopXp, 0.0f);
        const std::string text = "Bhop x" + std::to_string(c.chain) + "! +3 Agility XP";
        EXPECT_EQ(noticesSaying(text), c.notice ? 1 : 0) << c.chain;
    }
}

TEST_F(Conditions, RadiantGearSparklesByItsHighestLevel) {
    eq.slots[SLOT_HEAD] = one(IT_IRON_HELMET);
    eq.slots[SLOT_HEAD].enchants[0] = {ENCHANT_RADIANT, 2};
    eq.slots[SLOT_CHEST] = one(IT_IRON_CHESTPLATE);
    // A higher level than either Radiant entry. It must not count, since only Radiant levels are
    // compared: 2 on the helmet and 3 here give 3.
    eq.slots[SLOT_CHEST].enchants[0] = {ENCHANT_SHARP, 5};
    eq.slots[SLOT_CHEST].enchants[1] = {ENCHANT_RADIANT, 3};  // the second entry counts
    EXPECT_EQ(radiantLevel(eq), 3);
    // Level 3: six sparkles every 0.4 / 3 s. At 0.05 s a frame a burst comes
    // on frames 1, 4, 7 and 10.
    frames(10, 0.05f);
    EXPECT_EQ(sparkles.size(), 24u);
    for (const Sparkle& s : sparkles) {
        // Allows a horizontal distance of 0.04 to 0.96 from the player's axis.
        EXPECT_NEAR(std::hypot(s.position.x - 0.5f, s.position.z - 0.5f), 0.5f, 0.46f);
        EXPECT_FLOAT_EQ(s.g, 0.95f);
        EXPECT_EQ(s.life, s.maxLife);
    }
}

// Lava takes 8 per half second, which is four frames here: 20, 12, 4, then 0 instead of -4.
// Exposure must be unbroken, so three frames in, one out and three in again cost nothing, and only
// the fourth frame after the return hurts.
TEST_F(Conditions, LavaInEitherBodyCellHurtsEveryHalfSecondOfUnbrokenExposure) {
    poke(world, 0, 65, 0, B_LAVA);  // the eye cell; the feet stand in air
    player.hp = 20.0f;
    frames(3, 0.125f);
    EXPECT_EQ(player.hp, 20.0f);
    frames(1, 0.125f);
    EXPECT_EQ(player.hp, 12.0f);
    EXPECT_EQ(noticesSaying("You are burning!"), 1);
    frames(3, 0.125f);
    cam.position = {5.5f, 64.0f, 5.5f};  // one frame out restarts the count
    frames(1, 0.125f);
    cam.position = {0.5f, 64.0f, 0.5f};
    frames(3, 0.125f);
    EXPECT_EQ(player.hp, 12.0f);
    frames(1, 0.125f);
    EXPECT_EQ(player.hp, 4.0f);
    frames(4, 0.125f);
    EXPECT_EQ(player.hp, 0.0f);  // never below zero
}

TEST_F(Conditions, FireInTheFeetCellHurtsFour) {
    poke(world, 0, 64, 0, B_FIRE);
    player.hp = 20.0f;
    frames(4, 0.125f);
    EXPECT_EQ(player.hp, 16.0f);
    EXPECT_EQ(noticesSaying("You are on fire!"), 1);
}

// Helmet and tank add to the bare capacity: 30 + 60 = 90, 30 + 90 = 120, and 30 + 60 + 90 = 180
// with both.
TEST_F(Conditions, AirCapacityFollowsWhatIsWornAndCutsAtOnce) {
    const struct {
        ItemType head, back;
        float capacity;
    } cases[] = {{IT_NONE, IT_NONE, 30.0f},
                 {IT_DIVING_HELMET, IT_NONE, 90.0f},
                 {IT_NONE, IT_OXYGEN_TANK, 120.0f},
                 {IT_DIVING_HELMET, IT_OXYGEN_TANK, 180.0f}};
    for (auto& c : cases) {
        eq.slots[SLOT_HEAD] = c.head ? one(c.head) : ItemInstance{};
        eq.slots[SLOT_BACK] = c.back ? one(c.back) : ItemInstance{};
        EXPECT_EQ(airCapacity(&eq), c.capacity);
    }
    EXPECT_EQ(airCapacity(nullptr), 30.0f);

    // Helmet and tank, under water with 150 s left: the tank comes off.
    eq.slots[SLOT_HEAD] = one(IT_DIVING_HELMET);
    eq.slots[SLOT_BACK] = one(IT_OXYGEN_TANK);
    cam.inWater = true;
    cam.position.y = 90.0f;
    g_airTimer = 150.0f;
    // A frame of zero length uses up no air, so the later drop from 150 to 90 can only come from
    // the smaller capacity.
    frames(1, 0.0f);
    EXPECT_EQ(g_airTimer, 150.0f);
    eq.slots[SLOT_BACK] = ItemInstance{};
    frames(1, 0.0f);
    EXPECT_EQ(g_airTimer, 90.0f);
}

TEST_F(Conditions, AirRefillsThreePerSecondOutOfWater) {
    g_airTimer = 0.0f;
    // 19 * 0.5 s * 3 = 28.5. The twentieth frame reaches 30, the bare capacity, and further frames
    // must not go past it.
    frames(19, 0.5f);
    EXPECT_FLOAT_EQ(g_airTimer, 28.5f);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(g_airTimer, 30.0f);
    frames(5, 0.5f);
    EXPECT_FLOAT_EQ(g_airTimer, 30.0f);
}

TEST_F(Conditions, WithoutAirTheWaterHurtsFourEverySecond) {
    cam.inWater = true;
    cam.position.y = 90.0f;  // depth 6: no pressure
    g_airTimer = 1.0f;
    player.hp = 20.0f;
    frames(4, 0.5f);  // 1 s of air, then 1 s without
    EXPECT_EQ(player.hp, 16.0f);
    EXPECT_EQ(noticesSaying("Drowning!"), 1);
}

// The first loss, 0.15, comes on the fourth half-second frame, after 2 s. With the diving helmet
// on, twice that time costs nothing.
TEST_F(Conditions, DepthPressureWithoutAHelmet) {
    cam.inWater = true;
    cam.position.y = 65.0f;  // 96 - 65 = depth 31
    player.hp = 20.0f;
    frames(3, 0.5f);
    EXPECT_EQ(player.hp, 20.0f);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(player.hp, 19.85f);
    EXPECT_EQ(noticesSaying("Crushing pressure!"), 1);

    eq.slots[SLOT_HEAD] = one(IT_DIVING_HELMET);
    frames(8, 0.5f);
    EXPECT_FLOAT_EQ(player.hp, 19.85f);
}

TEST_F(Conditions, ABurnOfOneSecondAtSixtyFramesHurtsThreeTimes) {
    player.hp = 20.0f;
    player.statusTimers[STATUS_BURN] = 1.0f;
    // Runs 1.5 s, half a second longer than the burn, so a hit after its end would show up. The
    // timer has to finish at exactly 0, although 1/60 has no exact binary form.
    frames(90, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(player.hp, 17.0f);
    EXPECT_EQ(noticesSaying("Burning! -1 HP"), 3);
    EXPECT_EQ(player.statusTimers[STATUS_BURN], 0.0f);
}

TEST_F(Conditions, FreezeStunAndHomeBuffRunDownAndTheHomeBuffHeals) {
    player.hp = 10.0f;
    player.statusTimers[STATUS_FREEZE] = 0.3f;
    player.statusTimers[STATUS_STUN] = 0.2f;
    player.statusTimers[STATUS_HOME] = 1.0f;
    // 0.3 and 0.2 are not multiples of the 0.25 s frame, so the timers must stop at 0 and not run
    // below it. The last healing point falls on the same frame in which the home buff ends.
    frames(4, 0.25f);
    EXPECT_EQ(player.statusTimers[STATUS_FREEZE], 0.0f);
    EXPECT_EQ(player.statusTimers[STATUS_STUN], 0.0f);
    EXPECT_EQ(player.statusTimers[STATUS_HOME], 0.0f);
    EXPECT_EQ(player.hp, 12.0f);  // one point each 0.5 s
}

// Freeze limits the multiplier to 0.45 and leaves a slower 0.3 alone. The home buff multiplies by
// 1.2 up to 2.5, so 2.4 gives 2.5 and not 2.88. With both, the cap comes first: 0.45 * 1.2 = 0.54,
// where the other order would give 0.45.
TEST(StatusWalk, FreezeCapsAndTheHomeBuffRaises) {
    const struct {
        float freeze, home, in, out;
    } cases[] = {{0, 0, 1.0f, 1.0f},    {1, 0, 1.0f, 0.45f}, {1, 0, 0.3f, 0.3f},
                 {0, 1, 1.0f, 1.2f},    {0, 1, 2.4f, 2.5f},  {1, 1, 1.0f, 0.54f}};
    for (auto& c : cases) {
        Player p;
        p.statusTimers[STATUS_FREEZE] = c.freeze;
        p.statusTimers[STATUS_HOME] = c.home;
        EXPECT_FLOAT_EQ(statusWalkMultiplier(p, c.in), c.out);
    }
}

TEST_F(Conditions, ABrokenGuardTakesTheShieldOnceAndANewShieldStays) {
    eq.slots[SLOT_OFF_HAND] = one(IT_WOOD_SHIELD);
    eq.slots[SLOT_OFF_HAND].enchants[0] = {ENCHANT_FORTIFY, 1};
    player.guardCapacity = 30.0f;
    player.guardPoints = 0.0f;
    player.guardBrokenTimer = 0.5f;
    // The shield is lowered, so its loss does not depend on the player still blocking.
    player.shieldRaised = 0;
    frames(1, 0.016f);
    EXPECT_FALSE(eq.slots[SLOT_OFF_HAND].filled());
    EXPECT_EQ(eq.slots[SLOT_OFF_HAND].enchants[0].type, 0);
    // The capacity must go to zero along with the shield. Empty points and a running timer still
    // hold on the following frames, so a break judged by those two alone would take the next
    // shield as well.
    EXPECT_EQ(player.guardCapacity, 0.0f);
    EXPECT_EQ(noticesSaying("Your shield broke!"), 1);

    // The flash still runs, the guard is still empty: a new shield stays.
    eq.slots[SLOT_OFF_HAND] = one(IT_IRON_SHIELD);
    frames(3, 0.016f);
    EXPECT_TRUE(eq.slots[SLOT_OFF_HAND].filled());
    EXPECT_EQ(noticesSaying("Your shield broke!"), 1);
}

TEST(ConditionsMissing, NoPlayerNoWorldNoEquipmentSkipsWhatNeedsThem) {
    resetConditions();
    Camera cam;
    cam.pendingFallDamage = 5.0f;
    cam.inWater = true;
    g_airTimer = 10.0f;
    // Without a player the landing damage is still used up, so it cannot wait for a later one. Air
    // still runs down by one per second, from 10 to 9.
    playerConditions(1.0f, nullptr, &cam, nullptr, nullptr, 96);
    EXPECT_EQ(cam.pendingFallDamage, 0.0f);
    EXPECT_EQ(g_airTimer, 9.0f);
    // There is nothing to compare here; returning with every pointer null is the check.
    playerConditions(1.0f, nullptr, nullptr, nullptr, nullptr, 96);
}

}  // namespace

namespace {

// Every road by which the world takes the player's health here, in one
// table: in survival each hurts and is named as the cause of death; in
// creative mode none takes anything or tells of it.
struct HazardScene {
    // A plain struct and not a fixture, because one test needs a fresh world and player for each
    // of its 14 runs, seven roads in two modes.
    World world{WorldThreads::None};
    Player player;
    Camera cam;
    EquipmentManager eq;
    HazardScene() {
        cam.walking = true;
        cam.position = {0.5f, 64.0f, 0.5f};
        poke(world, 0, 63, 0, B_STONE);
    }
};

TEST(Hazards, EachNamesItsKillAndNoneHurtsInCreative) {
    struct Road {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and receive the scene
        // as an argument.
        void (*setup)(HazardScene&);
        const char* cause;
        const char* notice;  // shown with the hurt, or null
    };
    const Road roads[] = {
        {"fall", [](HazardScene& c) { c.cam.pendingFallDamage = 6.0f; }, "Fell to your death", nullptr},
        {"lava", [](HazardScene& c) { poke(c.world, 0, 65, 0, B_LAVA); }, "Burned in lava", "You are burning!"},
        {"fire", [](HazardScene& c) { poke(c.world, 0, 64, 0, B_FIRE); }, "Burned in fire", "You are on fire!"},
        {"burn", [](HazardScene& c) { c.player.statusTimers[STATUS_BURN] = 1.0f; }, "Burned to death",
         "Burning! -1 HP"},
        {"poison", [](HazardScene& c) { c.player.statusTimers[STATUS_POISON] = 2.0f; }, "Poisoned",
         "Poisoned! -1 HP"},
        {"drowning",
         [](HazardScene& c) {
             c.cam.inWater = true;
             c.cam.position.y = 90.0f;
             g_airTimer = 0.0f;
         },
         "Drowned", "Drowning!"},
        {"pressure",
         [](HazardScene& c) {
             c.cam.inWater = true;
             c.cam.position.y = 50.0f;  // depth 46
         },
         "Crushed by the pressure of the deep", "Crushing pressure!"},
    };
    const std::string mode = g_gameMode;
    for (const char* m : {"survival", "creative"}) {
        const bool creative = std::string(m) == "creative";
        for (const Road& r : roads) {
            SCOPED_TRACE(std::string(m) + " " + r.name);
            HazardScene c;
            // Both resets come before the setup, so that what a row writes, such as the empty
            // g_airTimer, is what the frames see.
            resetConditions();
            g_questNotifs.clear();
            g_gameMode = m;
            r.setup(c);
            // 150 frames are 2.5 s, enough for the slow pressure damage, which needs 2 s in the
            // test above.
            for (int i = 0; i < 150; ++i) playerConditions(1.0f / 60.0f, &c.player, &c.cam, &c.world, &c.eq, 96);
            // The mode is global and is put back before the expectations, so the tests that follow
            // do not inherit creative mode.
            g_gameMode = mode;
            if (creative) {
                EXPECT_EQ(c.player.hp, 20.0f);
                EXPECT_EQ(c.player.lastHurtBy.source, DamageSource::Unknown);
                // A fall has no notice, and building a std::string from a null pointer is
                // undefined.
                if (r.notice) EXPECT_EQ(noticesSaying(r.notice), 0);
            } else {
                EXPECT_LT(c.player.hp, 20.0f);
                // The cause is recorded with each hurt and not at death: a fall of 6 out of 20
                // health leaves the player alive and already has its line.
                EXPECT_EQ(deathCauseText(c.player.lastHurtBy), r.cause);
                if (r.notice) EXPECT_GE(noticesSaying(r.notice), 1);
            }
        }
    }
    resetConditions();
}

// An empty name falls back to a general word. A creature's name is used as given, article
// included, while a trap's name gets its article here.
TEST(DeathCause, EachSourceHasItsLine) {
    const struct {
        DamageCause cause;
        const char* text;
    } rows[] = {
        {{DamageSource::Creature, "a Skeleton"}, "Slain by a Skeleton"},
        {{DamageSource::Creature, ""}, "Slain by a creature"},
        {{DamageSource::OtherPlayer, "Kim"}, "Slain by Kim"},
        {{DamageSource::OtherPlayer, ""}, "Slain by another player"},
        {{DamageSource::Trap, "swinging blade"}, "Killed by a swinging blade"},
        {{DamageSource::Command, ""}, "Killed by the kill command"},
        {{DamageSource::Unknown, ""}, "Died"},
    };
    for (const auto& r : rows) EXPECT_EQ(deathCauseText(r.cause), r.text);
    EXPECT_EQ(withArticle("Elf"), "an Elf");
    EXPECT_EQ(withArticle("Wolf"), "a Wolf");
}

}  // namespace
