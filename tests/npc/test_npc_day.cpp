/*
 * Each test puts one or a few NPCs on the field, sets the time of day, a forced weather or a
 * timer, calls a single job function such as keepSchedule or earnAndHunt, and reads the result
 * from the NPC's own fields. None of the tests simulates walking: where a journey matters, the
 * position is written by hand and the job is called again. Timers carry state between calls, so a
 * test that wants a new decision first sets the matching one to zero. The whole suite runs once
 * for each of its two parameter values.
 */
#include "brain_fixture.h"
#include "environment/weather/bad_weather.h"
#include "environment/weather/weather_system.h"
#include "npc/jobs/villager_life.h"

// A villager's day on the stone field: schedule, income, hunting, beds, skills,
// its animal and the weather.
struct Day : BrainWorld {
    NPC& villager(float x, float z, NPCRole role = 0) {
        NPC& n = put(MobKind::Human, x, z);
        n.role = role;
        // Idle with a spent stateTimer leaves the schedule free to choose on the very first step.
        n.state = Idle;
        n.stateTimer = 0.0f;
        n.feudCooldown = 1000.0f;  // no hunting unless a test asks
        return n;
    }
    void step(NPC& n, float dt = DT) { keepSchedule(m, n, dt, world, eye(0, 0)); }
    // The forced weather lives in an object shared by the whole process, so without this reset a
    // storm from one test would still blow in the next.
    void TearDown() override {
        WeatherSystem::get()->forceWeather(WT_CLEAR);
        BrainWorld::TearDown();
    }
};

TEST_P(Day, HourIndexAndIncomeInterval) {
    EXPECT_EQ(scheduleHour(0.0f), 0);
    // These values fit 48 steps a day taken modulo 24: 0.49 * 48 = 23.52 gives 23, 0.5 * 48 = 24
    // wraps to 0 and 0.75 * 48 = 36 gives 12. The index therefore runs through its range twice
    // between 0 and 1.
    EXPECT_EQ(scheduleHour(0.49f), 23);
    EXPECT_EQ(scheduleHour(0.5f), 0);
    EXPECT_EQ(scheduleHour(0.75f), 12);
    for (auto [level, seconds] : {std::pair{21, 5}, {20, 6}, {1, 29}}) {
        NPC& n = villager(5, 5);
        n.level = level;
        n.coins = 0;
        // Integer division sets the pay: levels 20 and 21 both earn 6 coins and differ only in the
        // wait, while level 1 earns 1.
        const int pay = level / 4 + 1;
        // Stops one second short, so that the single call after it pins the exact second of the
        // payment.
        for (int s = 1; s < seconds; ++s) earnAndHunt(m, n, 1.0f, world, eye(0, 0));
        EXPECT_EQ(n.coins, 0) << level;
        earnAndHunt(m, n, 1.0f, world, eye(0, 0));
        EXPECT_EQ(n.coins, pay) << level;
    }
}

TEST_P(Day, HunterSparesEveryCompanion) {
    NPC& hunter = villager(5, 5);
    const NpcId hunterId = hunter.id;
    NPC& own = put(MobKind::Wolf, 6, 5);  // its own animal, right beside it
    own.isCompanion = true;
    // An NPC owner is stored as -100 minus its id, so id 7 becomes -107 and cannot be mistaken for
    // a player's number like the 1 used below.
    own.owner = -100 - static_cast<int32_t>(hunterId);
    NPC& remote = put(MobKind::Pig, 5, 7);  // another player's companion
    remote.isCompanion = true;
    remote.owner = 1;
    const NpcId ownId = own.id, remoteId = remote.id;
    // At 7 blocks this pig is farther than both companions, at 1 and 2. A hit on it shows that the
    // other two were passed over, not that they were out of reach.
    const NpcId pigId = put(MobKind::Pig, 12, 5).id;
    NPC* h = m.find(hunterId);
    h->animalIndex = ownId;
    h->feudCooldown = 0.0f;
    earnAndHunt(m, *h, DT, world, eye(0, 0));
    EXPECT_EQ(m.find(ownId)->hp, 20.0f);
    EXPECT_EQ(m.find(remoteId)->hp, m.find(remoteId)->maxHp);
    EXPECT_LT(m.find(pigId)->hp, m.find(pigId)->maxHp);
    // The attack starts a new wait of at least 8 seconds, counted in the same feudCooldown that
    // was zeroed to allow the hunt.
    EXPECT_GE(m.find(hunterId)->feudCooldown, 8.0f);
}

TEST_P(Day, ShopHoursAndLanternsFollowTheDay) {
    NPC& shop = villager(5, 5, 2);
    shop.hasShop = true;
    struct Case {
        float t;
        bool open;
    };
    // The pairs bracket both edges: opening falls between 0.08 and 0.09, closing between 0.41 and
    // 0.42. One NPC goes through all the cases in order, so the flag has to change both ways.
    for (const Case c : {Case{0.08f, false}, {0.09f, true}, {0.41f, true}, {0.42f, false}, {0.9f, false}}) {
        world.sky.timeOfDay = c.t;
        step(shop);
        EXPECT_EQ(shop.shopOpen, c.open) << c.t;
    }
    for (auto [role, lights] : {std::pair{0, true}, {3, true}, {6, true}, {1, false}, {9, false}}) {
        NPC& n = villager(8, 8, static_cast<NPCRole>(role));
        n.sleeping = true;  // no bed search in the way
        world.sky.timeOfDay = 0.6f;
        step(n);
        EXPECT_EQ(n.lanternLit, lights) << role;
        // Back in daylight the lantern must go out for the roles that lit it; roles 1 and 9 have
        // it dark at both times.
        world.sky.timeOfDay = 0.2f;
        step(n);
        EXPECT_FALSE(n.lanternLit) << role;
    }
}

TEST_P(Day, WithoutABedAVillagerSleepsWhereItStands) {
    world.sky.timeOfDay = 0.75f;
    NPC& n = villager(5, 5);
    const glm::vec3 at = n.pos;
    step(n);
    EXPECT_TRUE(n.sleeping);
    EXPECT_EQ(n.emote, 5);
    // Such a long timer keeps the sleeping emote up through the night; waking clears it, not the
    // countdown.
    EXPECT_EQ(n.emoteTimer, 9999.0f);
    EXPECT_EQ(n.state, Idle);
    EXPECT_EQ(n.pos, at);
}

TEST_P(Day, BedAtTheWorldOriginCountsAsNone) {
    world.sky.timeOfDay = 0.75f;
    // poke takes world coordinates, unlike s.set, so the bed really lies at 0, 0, 0. A villager
    // that has given up its bed has 0 in bedPos[0], which makes a bed here look like no bed.
    poke(world, 0, 0, 0, B_BED);
    NPC& n = villager(5, 5);
    n.pos = glm::vec3(0.5f, 2.0f, 0.5f);
    step(n);
    EXPECT_TRUE(n.sleeping);
    EXPECT_FALSE(n.hasBed);
}

TEST_P(Day, VillagerWalksToItsBedSleepsAndWakesAtDawn) {
    world.sky.timeOfDay = 0.75f;
    s.set(10, FEET, 5, B_BED);
    NPC& n = villager(5.5f, 5.5f, 6);
    step(n);
    ASSERT_TRUE(n.hasBed);
    EXPECT_FALSE(n.sleeping);
    EXPECT_EQ(n.state, Wander);
    EXPECT_EQ(n.stateTimer, 30.0f);
    // The target is the middle of the bed's block, hence 10.5 and 5.5 for the block at 10, 5.
    EXPECT_EQ(n.target, s.pt(10.5f, FEET, 5.5f));
    // One block short of the target already counts as arrived, so this step puts it to sleep.
    n.pos = s.pt(9.5f, FEET, 5.5f);
    step(n);
    EXPECT_TRUE(n.sleeping);
    world.sky.timeOfDay = 0.3f;
    step(n);
    EXPECT_FALSE(n.sleeping);
    EXPECT_EQ(n.emote, 0);
    EXPECT_EQ(n.state, Wander);
    EXPECT_EQ(n.bedPos[0], 0);
}

TEST_P(Day, FarmerAimsAtTheNearestFarmBlockOrKeepsItsTarget) {
    world.sky.timeOfDay = 0.2f;
    NPC& n = villager(5.5f, 5.5f, 6);
    // Activity 1 is work; filling every hour with it makes the result independent of the hour
    // index. Later tests do the same with 3 for socialising and 4 for rest.
    std::fill(std::begin(n.schedule), std::end(n.schedule), 1);
    const glm::vec3 before = s.pt(1, FEET, 1);
    n.target = before;
    step(n);
    EXPECT_EQ(n.target, before);
    // The timer is set even when the search finds nothing, so the villager does not search again
    // on every step.
    EXPECT_EQ(n.stateTimer, 12.0f);
    s.set(11, TOP, 5, B_FARM_LAND);   // 6 away
    s.set(5, TOP + 1, 9, B_PUMPKIN);  // 4 away, a later block of the list
    n.stateTimer = 0.0f;
    step(n);
    // The pumpkin wins at 4 blocks against 6, so the search compares distances over all farm
    // blocks and does not stop at the first kind that has a match.
    EXPECT_EQ(n.target, s.pt(5.5f, FEET, 9.5f));
    EXPECT_EQ(n.state, Wander);
}

TEST_P(Day, HerderPicksTheFarthestStray) {
    world.sky.timeOfDay = 0.2f;
    NPC& h = villager(5.5f, 5.5f, 1);
    const NpcId hid = h.id;
    std::fill(std::begin(h.schedule), std::end(h.schedule), 1);
    put(MobKind::Sheep, 10.5f, 5.5f);                 // 5: not a stray
    const NpcId far = put(MobKind::Pig, 25.5f, 5.5f).id;  // 20
    put(MobKind::Horse, 18.5f, 5.5f);                 // 13
    // At 25 blocks the wolf is farther than the pig, so it would be chosen if the kind were not
    // checked.
    put(MobKind::Wolf, 30.5f, 5.5f);                  // not herded
    NPC* herder = m.find(hid);
    step(*herder);
    EXPECT_EQ(herder->target, m.find(far)->pos);
    EXPECT_EQ(herder->stateTimer, 10.0f);

    // A colonist counts from home, but only animals within 30 of itself.
    herder->colonist = true;
    // Measured from here the sheep, horse and pig are 40.5, 48.5 and 55.5 away. With no animal to
    // fetch, the herder itself goes home.
    herder->home = s.pt(-30.0f, FEET, 5.5f);
    herder->stateTimer = 0.0f;
    // Clears the pig from the target, so that the home position below can only come from this
    // step.
    herder->target = herder->pos;
    step(*herder);
    EXPECT_EQ(herder->target, herder->home);  // every animal is 30 or more from home
}

TEST_P(Day, PetCareFeedsBelowEightyPercentAndStowsTheRest) {
    NPC& n = villager(5, 5);
    const NpcId vid = n.id;
    const NpcId aid = put(MobKind::Wolf, 6, 5).id;
    NPC* v = m.find(vid);
    v->animalIndex = aid;
    v->inventory[1] = {0, IT_CARROT, 2};
    v->inventory[4] = {B_STONE, 0, 5};
    NPC* a = m.find(aid);
    // The first storage slot is taken by another block, so the stone has to go to the next one.
    a->storage[0] = {B_DIRT, 0, 3};
    a->hp = 0.85f * a->maxHp;
    // At 85 percent health no carrot is used, yet the stone is still stowed: feeding and stowing
    // do not depend on each other. The carrots stay behind as food.
    careForAnimal(m, *v, DT, world, eye(0, 0));
    EXPECT_FLOAT_EQ(a->hp, 0.85f * a->maxHp);
    EXPECT_EQ(v->inventory[1].count, 2);
    EXPECT_TRUE(v->inventory[4].empty());
    EXPECT_EQ(a->storage[1].block, B_STONE);
    EXPECT_EQ(a->storage[1].count, 5);
    a->hp = 0.5f * a->maxHp;
    v->petCareTimer = 0.0f;
    careForAnimal(m, *v, DT, world, eye(0, 0));
    // One carrot gives back a quarter of maximum health, here from 0.5 to 0.75.
    EXPECT_FLOAT_EQ(a->hp, 0.75f * a->maxHp);
    EXPECT_EQ(v->inventory[1].count, 1);
    // petCareTimer is left alone this time: the loss must be noticed on the next call, not at the
    // next feeding turn.
    a->dead = true;
    careForAnimal(m, *v, DT, world, eye(0, 0));
    EXPECT_TRUE(v->grieving);
    EXPECT_EQ(v->animalIndex, NO_NPC);
    EXPECT_EQ(v->memories.back(), "My companion animal was killed");
}

TEST_P(Day, SkillPulsesEveryFiveSeconds) {
    NPC& n = villager(5.5f, 5.5f);
    n.state = Wander;
    n.skillTimer = 0.0f;
    practiseSkills(m, n, DT, world, eye(0, 0));
    EXPECT_EQ(n.skillXp[AGILITY], 4.0f);
    EXPECT_EQ(n.skillTimer, 5.0f);
    // 4.9 of the 5 seconds pass, so no pulse is due and the experience stays at 4.
    practiseSkills(m, n, 4.9f, world, eye(0, 0));
    EXPECT_EQ(n.skillXp[AGILITY], 4.0f);
    // Idle beside water: fishing; a shop open: trading; a felling job: woodcutting.
    s.set(6, TOP, 5, B_WATER);
    n.state = Idle;
    n.hasShop = n.shopOpen = true;
    // The three conditions hold together, and one pulse pays all three skills rather than the
    // first that fits.
    n.buildTask.phase = 2;
    n.skillTimer = 0.0f;
    practiseSkills(m, n, DT, world, eye(0, 0));
    EXPECT_EQ(n.skillXp[FISHING], 4.0f);
    EXPECT_EQ(n.skillXp[TRADING], 3.0f);
    EXPECT_EQ(n.skillXp[WOODCUTTING], 5.0f);
    EXPECT_EQ(n.skillXp[MINING], 0.0f);  // above height 50
    // A level gained: glad, a little stronger.
    n.skillXp[COMBAT] = 240.0f;
    n.state = Fight;
    n.hp = 10.0f;
    n.skillTimer = 0.0f;
    practiseSkills(m, n, DT, world, eye(0, 0));
    EXPECT_EQ(n.skillLevel[COMBAT], 1);
    EXPECT_EQ(n.emote, 2);
    EXPECT_FLOAT_EQ(n.damage, 3.1f);
    EXPECT_EQ(n.maxHp, 22.0f);
    // Health rises by 2, from 10 to 12; a new level does not heal the villager to its maximum of
    // 22.
    EXPECT_EQ(n.hp, 12.0f);
}

TEST_P(Day, StormSlowsWanderersAndSandstormSendsColonistsHome) {
    NPC& n = villager(5, 5);
    n.state = Wander;
    WeatherSystem::get()->forceWeather(WT_STORMY);
    float speed = 2.0f;
    // speed is passed by reference and scaled in place, so it has to be set again before each
    // check.
    sufferWeather(n, DT, speed);
    EXPECT_EQ(speed, 1.0f);
    n.state = Idle;
    speed = 2.0f;
    sufferWeather(n, DT, speed);
    EXPECT_EQ(speed, 2.0f);

    WeatherSystem::get()->forceWeather(WT_SANDSTORM);
    n.state = Wander;
    n.colonist = true;
    n.home = n.pos + glm::vec3(5.0f, 0.0f, 0.0f);
    speed = 1.0f;
    sufferWeather(n, DT, speed);
    EXPECT_EQ(n.target, n.home);
    EXPECT_EQ(n.stateTimer, 6.0f);
    EXPECT_FLOAT_EQ(speed, 0.4f);
    // At 3 blocks from home the colonist stops, while at 5 it was still sent walking.
    n.home = n.pos + glm::vec3(3.0f, 0.0f, 0.0f);
    sufferWeather(n, DT, speed);
    EXPECT_EQ(n.state, Idle);
}

TEST_P(Day, BlizzardAndRainyReactions) {
    struct Case {
        WeatherType weather;
        NPCRole role;
        float speed;    // what 1.0 becomes
        int32_t emote;  // the emote it shows now and then, 0 none
    };
    for (const Case& c : {Case{WT_BLIZZARD, 0, 0.5f, 3}, Case{WT_RAINY, 6, 1.0f, 2}, Case{WT_RAINY, 0, 1.0f, 0}}) {
        WeatherSystem::get()->forceWeather(c.weather);
        NPC& n = villager(5, 5, c.role);
        n.state = Wander;
        int shown = 0;
        // 400 calls of one second should show about 20 emotes in a blizzard and 12 in rain; the
        // limits below are wide enough for chance.
        for (int i = 0; i < 400; ++i) {
            // Cleared on every round, because an emote still showing would block the next one and
            // spoil the count.
            n.emote = 0;
            n.emoteTimer = 0.0f;
            float speed = 1.0f;
            sufferWeather(n, 1.0f, speed);
            ASSERT_EQ(speed, c.speed);
            if (n.emote != 0) {
                ASSERT_EQ(n.emote, c.emote);
                ++shown;
            }
        }
        if (c.emote == 0) {
            EXPECT_EQ(shown, 0);
            continue;
        }
        // 5 % and 3 % a second.
        EXPECT_GT(shown, c.weather == WT_BLIZZARD ? 8 : 4);
        EXPECT_LT(shown, c.weather == WT_BLIZZARD ? 40 : 28);
        EXPECT_FLOAT_EQ(n.emoteTimer, 0.0f);
        // An emote already showing is never replaced.
        n.emote = 9;
        n.emoteTimer = 1.0f;
        // At 5 percent a call, an unprotected emote would survive a hundred calls only about 0.6
        // percent of the time.
        for (int i = 0; i < 100; ++i) {
            float speed = 1.0f;
            sufferWeather(n, 1.0f, speed);
        }
        EXPECT_EQ(n.emote, 9);
    }
}

TEST_P(Day, MerchantSocialisingAndRestBranches) {
    world.sky.timeOfDay = 0.2f;
    // A travelling merchant at work: a colonist heads home, then waits there.
    NPC& merchant = villager(5, 5, 11);
    std::fill(std::begin(merchant.schedule), std::end(merchant.schedule), 1);
    merchant.colonist = true;
    merchant.home = s.pt(10, FEET, 5);
    step(merchant);
    EXPECT_EQ(merchant.state, Wander);
    EXPECT_EQ(merchant.target, merchant.home);
    EXPECT_EQ(merchant.stateTimer, 15.0f);
    // Two blocks from home is near enough to wait; from five it still walked.
    merchant.pos = s.pt(8, FEET, 5);
    merchant.stateTimer = 0.0f;
    step(merchant);
    EXPECT_EQ(merchant.state, Idle);

    // Socialising: the nearest awake villager within 10.
    NPC& talker = villager(20, 20);
    std::fill(std::begin(talker.schedule), std::end(talker.schedule), 3);
    // With a single line to choose from, the spoken one is known in advance.
    talker.dialogueLines = {"Nice weather."};
    NPC& sleeper = villager(21, 20);
    // The sleeper and the sheep are each one block away, nearer than the later friend, so picking
    // either would show at once.
    sleeper.sleeping = true;
    put(MobKind::Sheep, 20, 21);
    step(talker);
    EXPECT_EQ(talker.state, Idle);  // nobody awake near: waits
    EXPECT_EQ(talker.stateTimer, 5.0f);
    NPC& friendly = villager(20, 27);
    talker.stateTimer = 0.0f;
    step(talker);
    EXPECT_EQ(talker.state, Wander);  // 7 away: walks over
    EXPECT_EQ(talker.target, friendly.pos);
    EXPECT_EQ(talker.stateTimer, 5.0f);
    talker.pos = s.pt(20, FEET, 24);
    talker.stateTimer = 0.0f;
    step(talker);
    EXPECT_EQ(talker.state, Idle);
    EXPECT_GE(talker.stateTimer, 8.0f);
    EXPECT_LE(talker.stateTimer, 15.0f);
    EXPECT_TRUE(talker.emote == 2 || talker.emote == 9 || talker.emote == 8 || talker.emote == 1 ||
                talker.emote == 6);
    EXPECT_EQ(talker.speechLine, "Nice weather.");
    const glm::vec3 toFriend = friendly.pos - talker.pos;
    // The order atan2(x, z) means that yaw 0 looks along positive z.
    EXPECT_NEAR(talker.yaw, std::atan2(toFriend.x, toFriend.z), 1e-5f);

    // Resting: a plain villager now and then settles for 30 s; a guard only stands.
    for (auto [role, settles] : {std::pair<NPCRole, bool>{0, true}, {3, false}}) {
        NPC& r = villager(12, 12, role);
        std::fill(std::begin(r.schedule), std::end(r.schedule), 4);
        r.state = Wander;
        bool settled = false;
        // Settling is left to chance, so the plain villager gets up to 200 steps and the loop ends
        // at the first 30 second timer. The guard must go through all 200 without one.
        for (int i = 0; i < 200 && !settled; ++i) {
            step(r);
            EXPECT_EQ(r.state, Idle);
            settled = r.stateTimer == 30.0f;
        }
        EXPECT_EQ(settled, settles) << static_cast<int>(role);
        if (settled) EXPECT_EQ(r.emote, 2);
    }
}

TEST_P(Day, DawnWakesSleepersAndAnAwakeVillagerForgetsItsBed) {
    world.sky.timeOfDay = 0.75f;
    NPC& n = villager(5, 5);
    // Every hour says work, and yet the night still sends the villager to sleep: bedtime outranks
    // the schedule.
    std::fill(std::begin(n.schedule), std::end(n.schedule), 1);
    step(n);  // no bed: asleep on the spot
    ASSERT_TRUE(n.sleeping);
    n.stateTimer = 0.0f;
    step(n);  // a sleeper ignores its work
    EXPECT_EQ(n.state, Idle);
    EXPECT_EQ(n.emote, 5);
    world.sky.timeOfDay = 0.05f;  // the bed's day begins
    step(n);
    EXPECT_FALSE(n.sleeping);
    EXPECT_EQ(n.emote, 0);
    EXPECT_EQ(n.state, Wander);

    NPC& awake = villager(8, 8, 6);
    awake.hasBed = true;
    awake.bedPos[0] = 3;
    awake.state = Idle;
    // A timer still running does not protect the claim: the bed is dropped by day even in the
    // middle of another activity.
    awake.stateTimer = 50.0f;
    step(awake);
    EXPECT_FALSE(awake.hasBed);
    EXPECT_FALSE(awake.sleeping);
}

// The name generator puts the side into the test's title, where gtest would otherwise show only 0
// or 1.
INSTANTIATE_TEST_SUITE_P(BothSides, Day, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });
