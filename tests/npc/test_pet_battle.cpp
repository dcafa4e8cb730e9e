// The pet battle's rules: every move of both sides, statuses, the end of a
// battle, what a win teaches, and the battle's frame clock.
#include <string>

#include "app/environment/society_step.h"
#include "input/panel_state.h"
#include "npc/companions/pet_battle.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc_fixture.h"
#include "support/npc_steps.h"

namespace {

// me and foe are references to the global copies that the battle works on, so writing to them sets
// up the fight directly. Tests call SetUp again in the middle of a loop to start a fresh battle,
// so any field a move can change has to be reset there.
struct Battle : NpcGame {
    NPC& me = g_battlePlayerAnimalNPC;
    NPC& foe = g_battleEnemyAnimalNPC;

    void SetUp() override {
        NpcGame::SetUp();
        me = NPC{};
        foe = NPC{};
        me.kind = MobKind::Wolf;
        me.name = "Fang";
        me.hp = me.maxHp = 100.0f;
        me.companionLevel = 4;
        foe.kind = MobKind::Bear;
        foe.name = "Grizzle";
        // With 1000 health the foe outlasts every move in the tables, so a battle ends only where
        // a test asks for it.
        foe.hp = foe.maxHp = 1000.0f;
        foe.companionLevel = 3;
        g_battleUseAnimalNPCs = true;
        g_battlePhase = 0;
        g_battleAnimTimer = 0.0f;
        g_battleChosenMove = 0;
        g_battlePlayerWon = false;
        g_battleLog.clear();
        rollsGive(5);  // POUNCE hits (5 & 3), BEFRIEND fails (5 % 10)
    }
    void TearDown() override {
        g_battleUseAnimalNPCs = false;
        g_petBattleOpen = false;
        // One test publishes the fixture's own manager here. The pointer has to be cleared before
        // that manager goes away with the fixture.
        g_npcs = nullptr;
        restoreNpcSteps();
        NpcGame::TearDown();
    }
    // rfind with position 0 looks at the very start only, which makes it a prefix test. The foe's
    // answer may follow in the same log line.
    bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
};

TEST_F(Battle, PowerNames) {
    const char* names[] = {"NONE",     "TACKLE",  "GRAB-THW",  "LIVESTOCK", "BEFRIEND",  "GROWL",   "POUNCE",
                           "SING",     "HEADBUTT", "TAILSWIPE", "DODGE",     "TORNADO",   "LIGHTNING", "WHIRLPOOL",
                           "FROSTBITE", "INFERNO", "EARTHSHTR", "SHADOW",    "SONICBOOM"};
    // The number is the place in the table, so the order of names is fixed. Numbers past 18 fall
    // back to NONE, up to the largest byte.
    for (int p = 0; p <= 18; ++p) EXPECT_STREQ(petPowerName(static_cast<PetPower>(p)), names[p]) << p;
    EXPECT_STREQ(petPowerName(19), "NONE");
    EXPECT_STREQ(petPowerName(255), "NONE");
}

TEST_F(Battle, EachPlayerMoveAtLevelFour) {
    struct Row {
        PetPower power;
        float damage;
        const char* line;
        // A pointer to a member lets a row name the field to check; null means that the move sets
        // no status. onFoe then picks whose field is read.
        float NPC::*status;  // a status the move sets, on `onFoe` or on the player's animal
        bool onFoe;
        float statusValue;
    };
    const Row rows[] = {
        {1, 7, "Tackle! 7 dmg", nullptr, true, 0},
        {2, 10, "GrabThrow! 10 dmg", nullptr, true, 0},
        {3, 7, "Livestock Raid! 7 dmg", nullptr, true, 0},
        {4, 0, "Befriend... had no effect.", nullptr, true, 0},
        {5, 0, "Growl! Enemy attack -20% for 5s.", &NPC::battleWeak, true, 5},
        {6, 14, "Pounce! 14 dmg", nullptr, true, 0},
        {7, 0, "Sing! Healed 10 HP.", nullptr, true, 0},
        {8, 9, "Headbutt! 9 dmg + stunned 1s!", &NPC::stagger, true, 1},
        {9, 4, "Tail Swipe! 4 dmg sweep.", nullptr, true, 0},
        {10, 0, "Dodge! Will evade the next hit.", &NPC::battleDodge, false, 1.5f},
        {11, 14, "TORNADO THROW! 14 dmg AoE wind!", nullptr, true, 0},
        {12, 18, "LIGHTNING STRIKE! 18 dmg! Paralyzed 2s!", &NPC::stagger, true, 2},
        {13, 14, "WHIRLPOOL! 14 dmg! Enemy pulled in!", nullptr, true, 0},
        {14, 10, "FROSTBITE! 10 dmg! Slowed 4s!", &NPC::battleSlow, true, 4},
        {15, 12, "INFERNO ROAR! 12 dmg + burn 3s!", &NPC::battleBurn, true, 3},
        {16, 17, "EARTH SHATTER! 17 dmg! Knockback!", nullptr, true, 0},
        {17, 16, "SHADOW STRIKE! 16 dmg \xE2\x80\x94 ignores armor!", nullptr, true, 0},
        {18, 10, "SONIC BOOM! 10 dmg! All nearby stunned 1.5s!", &NPC::stagger, true, 1.5f},
        {19, 7, "Attack! 7 dmg", nullptr, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(petPowerName(r.power));
        SetUp();
        me.hp = 50.0f;
        // The move under test is the second in the list and is called by its index, 1. This shows
        // that the argument picks a place in the list and not a power number.
        me.powers = {1, r.power};
        foe.battleSlow = 100.0f;  // the foe never answers here
        // FROSTBITE writes this very field, so it must start at zero for the 4 to be seen as the
        // move's own work. The foe still does not answer, because the new slow already holds it on
        // this turn.
        if (r.power == 14) foe.battleSlow = 0.0f;
        applyBattleMove(1);
        EXPECT_EQ(me.battleMovePower, r.power);
        EXPECT_FLOAT_EQ(me.statusTimerB, 0.6f);
        EXPECT_TRUE(startsWith(g_battleLog, r.line)) << g_battleLog;
        EXPECT_FLOAT_EQ(foe.hp, 1000.0f - r.damage);
        // Half health leaves room for SING to add its 10. For the other rows an unchanged 50
        // proves that the foe really stayed out of the turn.
        EXPECT_FLOAT_EQ(me.hp, r.power == 7 ? 60.0f : 50.0f);
        if (r.status) {
            EXPECT_FLOAT_EQ((r.onFoe ? foe : me).*r.status, r.statusValue);
        }
        EXPECT_EQ(g_battlePhase, 0);
    }
    // An index outside the list is TACKLE; SING heals no more than the maximum.
    SetUp();
    // The only power is SING, at index 0. Index 3 must therefore give the basic tackle, 3 + level
    // 4 = 7, and neither the nearest power nor a read past the list.
    me.powers = {7};
    me.hp = 95.0f;
    applyBattleMove(3);
    EXPECT_TRUE(startsWith(g_battleLog, "Tackle! 7 dmg")) << g_battleLog;
    // Set again because the foe answered the first move and took 6.
    me.hp = 95.0f;
    applyBattleMove(0);
    EXPECT_FLOAT_EQ(me.hp, 100.0f - 6.0f);  // healed to 100, then the foe's tackle (3 + 3)
}

// The foe's attacks have their own numbers, one level lower than the player's above, and their own
// texts. The foe's part is added to the end of the log, so the line about the potion must still be
// there.
TEST_F(Battle, EachFoeAnswerAtLevelThree) {
    struct Row {
        PetPower power;
        float damage;  // to the player's animal
        const char* text;
        float NPC::*status;
        float statusValue;
    };
    const Row rows[] = {
        {5, 0, " Foe Growls! Your attack -20%!", &NPC::battleWeak, 5},
        {6, 12, " Foe Pounce! 12 dmg", nullptr, 0},
        {7, 0, " Foe Sings!", nullptr, 0},
        {8, 8, " Foe Headbutt! 8 dmg, you're stunned!", &NPC::stagger, 1},
        {12, 16, " Foe LIGHTNING! 16 dmg + paralyzed!", &NPC::stagger, 2},
        {14, 9, " Foe FROSTBITE! 9 dmg + slowed!", &NPC::battleSlow, 4},
        // The new burn already bites on this turn.
        {15, 14, " Foe INFERNO! 11 dmg + burning! Burn! 3 dmg.", &NPC::battleBurn, 2},
        {18, 9, " Foe SONIC BOOM! 9 dmg + stunned!", &NPC::stagger, 1.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(petPowerName(r.power));
        SetUp();
        foe.powers = {r.power};
        // Leaves the foe room to heal, so its SING shows as 60. An index of -1 means no move from
        // the player, so the foe's health changes in no other row.
        foe.hp = 50.0f;
        g_battleLog = "Used potion! +25 HP";
        applyBattleMove(-1);  // the turn went on an item: only the foe acts
        EXPECT_EQ(g_battleLog, std::string("Used potion! +25 HP") + r.text);
        EXPECT_FLOAT_EQ(me.hp, 100.0f - r.damage);
        EXPECT_FLOAT_EQ(foe.hp, r.power == 7 ? 60.0f : 50.0f);
        EXPECT_EQ(foe.battleMovePower, r.power);
        if (r.status) {
            EXPECT_FLOAT_EQ(me.*r.status, r.statusValue);
        }
    }
    // These powers have no answer of their own and share the plain attack of 3 + level 3 = 6. A
    // weakened foe does 6 * 0.8 = 4.8: the log rounds that to 5, while the health keeps the exact
    // 95.2.
    for (PetPower p : {0, 1, 2, 3, 4, 9, 10, 11, 13, 16, 17}) {
        SCOPED_TRACE(petPowerName(p));
        for (bool weak : {false, true}) {
            SetUp();
            if (p != 0) foe.powers = {p};  // none: TACKLE
            foe.battleWeak = weak ? 2.0f : 0.0f;
            applyBattleMove(-1);
            EXPECT_EQ(g_battleLog, weak ? " Foe attacks! 5 dmg" : " Foe attacks! 6 dmg");
            EXPECT_FLOAT_EQ(me.hp, weak ? 95.2f : 94.0f);
        }
    }
    // A missed pounce.
    SetUp();
    foe.powers = {6};
    // POUNCE hits when the two lowest bits of the roll are not both zero: 5 & 3 is 1 and hits, 4 &
    // 3 is 0 and misses.
    rollsGive(4);
    applyBattleMove(-1);
    EXPECT_EQ(g_battleLog, " Foe misses Pounce!");
    EXPECT_FLOAT_EQ(me.hp, 100.0f);
}

TEST_F(Battle, BefriendWinsWithExperienceAndFaintingEndsTheBattle) {
    me.powers = {4};
    foe.companionLevel = 2;
    rollsGive(12);  // 12 % 10 = 2: befriended
    applyBattleMove(0);
    EXPECT_EQ(g_battleLog, "Befriend! Battle ended peacefully.");
    EXPECT_EQ(g_battlePhase, 2);
    EXPECT_TRUE(g_battlePlayerWon);
    // A peaceful end counts as a win and pays the same way. A foe of level 2 gives 30, where one
    // of level 1 gives 25 in the table further down.
    EXPECT_EQ(me.companionXp, 30);
    EXPECT_FLOAT_EQ(foe.hp, 1000.0f);

    // A foe at 3 hit points hit for 12 ends at 0, and does not answer.
    SetUp();
    me.companionLevel = 9;
    foe.hp = 3.0f;
    // A HEADBUTT would leave its text, damage and stun behind, so the short log and the full
    // health prove that a beaten foe gets no turn.
    foe.powers = {8};
    applyBattleMove(0);
    EXPECT_FLOAT_EQ(foe.hp, 0.0f);
    EXPECT_EQ(g_battleLog, "Tackle! 12 dmg");
    EXPECT_EQ(g_battlePhase, 2);
    EXPECT_TRUE(g_battlePlayerWon);
    EXPECT_FLOAT_EQ(me.hp, 100.0f);

    // The player's animal at 2 hit points hit for 7 faints at 1: lost.
    SetUp();
    me.hp = 2.0f;
    // At level 4 the foe's tackle does 3 + 4 = 7 against 2 health. The result is held at 1, not 0,
    // so the player's animal faints but does not die.
    foe.companionLevel = 4;
    const int xp = me.companionXp;
    applyBattleMove(0);
    EXPECT_FLOAT_EQ(me.hp, 1.0f);
    EXPECT_EQ(g_battlePhase, 2);
    EXPECT_FALSE(g_battlePlayerWon);
    EXPECT_EQ(me.companionXp, xp);
}

// The step to the next level costs 30 times the present level, and each win here adds 25. At level
// 4 that is 120: 94 + 25 = 119 falls one short, while 119 + 25 = 144 is enough, and the 24 left
// over are dropped.
TEST_F(Battle, WinsRaiseTheCompanionLevelAndTeachPowers) {
    struct Row {
        const char* what;
        MobKind kind;
        int level, xp, stage;
        std::vector<PetPower> powers;
        int levelAfter, xpAfter;
        std::vector<PetPower> powersAfter;
    };
    // A new power comes at certain levels and depends on the kind. None is added if the list
    // already holds six or knows it, and the ones at 25 and 30 go to the rows with evolution stage
    // 2. At level 50 the level stays, but a full 1500 still empties the experience.
    const Row rows[] = {
        {"hostile kind at 4", MobKind::Wolf, 4, 119, 0, {1}, 5, 0, {1, 6}},
        {"neutral kind at 4", MobKind::Giraffe, 4, 119, 0, {1}, 5, 0, {1, 7}},
        {"one short", MobKind::Wolf, 4, 94, 0, {1}, 4, 119, {1}},
        {"six powers", MobKind::Wolf, 4, 119, 0, {1, 2, 3, 5, 8, 9}, 5, 0, {1, 2, 3, 5, 8, 9}},
        {"already known", MobKind::Wolf, 4, 119, 0, {6}, 5, 0, {6}},
        {"at 9", MobKind::Wolf, 9, 270, 0, {1}, 10, 0, {1, 8}},
        {"neutral at 14", MobKind::Giraffe, 14, 420, 0, {1}, 15, 0, {1, 4}},
        {"at 24 unevolved", MobKind::Wolf, 24, 720, 1, {1}, 25, 0, {1}},
        {"at 24 evolved", MobKind::Wolf, 24, 720, 2, {1}, 25, 0, {1, 11}},
        {"at 29 evolved", MobKind::Wolf, 29, 870, 2, {1}, 30, 0, {1, 12}},
        {"at 50", MobKind::Wolf, 50, 1475, 0, {1}, 50, 0, {1}},
        {"at 50 one short", MobKind::Wolf, 50, 1474, 0, {1}, 50, 1499, {1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        me.kind = r.kind;
        me.companionLevel = r.level;
        me.companionXp = r.xp;
        me.evolutionStage = r.stage;
        me.powers = r.powers;
        foe.companionLevel = 1;  // +25
        // One tackle ends the battle, so the win is the only thing that changes the level, the
        // experience and the powers.
        foe.hp = 1.0f;
        applyBattleMove(0);
        ASSERT_TRUE(g_battlePlayerWon);
        EXPECT_EQ(me.companionLevel, r.levelAfter);
        EXPECT_EQ(me.companionXp, r.xpAfter);
        EXPECT_EQ(me.powers, r.powersAfter);
    }
}

TEST_F(Battle, DodgesStunsAndBurns) {
    // The foe's dodge wastes the first attack it meets, whatever it is.
    for (PetPower p : {PetPower{1}, PetPower{4}, PetPower{7}}) {
        SCOPED_TRACE(petPowerName(p));
        SetUp();
        rollsGive(0);  // BEFRIEND would succeed
        me.powers = {p};
        me.hp = 50.0f;
        foe.battleDodge = 1.5f;
        // Holds the foe still, so the log contains only the wasted move and the reason why the foe
        // did not act.
        foe.battleSlow = 10.0f;
        applyBattleMove(0);
        EXPECT_EQ(g_battleLog, "Dodge! Grizzle evaded the attack. Foe is frozen!");
        EXPECT_FLOAT_EQ(foe.battleDodge, 0.0f);
        EXPECT_FLOAT_EQ(foe.hp, 1000.0f);
        EXPECT_FLOAT_EQ(me.hp, 50.0f);
        // BEFRIEND would succeed with this roll and end the battle, so a battle that goes on shows
        // that the dodge is tested before the move has any effect.
        EXPECT_EQ(g_battlePhase, 0);
        applyBattleMove(0);  // the next one lands
        EXPECT_NE(g_battleLog.find(p == 1 ? "Tackle!" : p == 4 ? "Befriend!" : "Sing!"), std::string::npos);
    }
    // The player's dodge wastes the foe's first attack.
    SetUp();
    me.battleDodge = 1.5f;
    applyBattleMove(-1);
    EXPECT_EQ(g_battleLog, " Fang dodged foe's attack!");
    EXPECT_FLOAT_EQ(me.hp, 100.0f);
    EXPECT_FLOAT_EQ(me.battleDodge, 0.0f);
    // A stunned player's animal does nothing and keeps the foe's dodge for later.
    SetUp();
    me.stagger = 1.0f;
    foe.battleDodge = 1.5f;
    foe.stagger = 1.0f;
    // A dodge is used up by an attack, and a stunned animal makes none. Both sides lose their
    // turn, and the foe's 1.5 is still there afterwards.
    applyBattleMove(0);
    EXPECT_EQ(g_battleLog, "Fang is stunned! Can't move. Foe is stunned!");
    EXPECT_FLOAT_EQ(foe.battleDodge, 1.5f);
    // A stunned foe skips even GROWL and SING.
    for (PetPower p : {PetPower{5}, PetPower{7}}) {
        SetUp();
        foe.powers = {p};
        foe.hp = 50.0f;
        foe.stagger = 0.5f;
        // The stun is tested before the move is chosen. Powers that do no damage are lost as well:
        // no weakness on the player's animal and no healing for the foe.
        applyBattleMove(-1);
        EXPECT_EQ(g_battleLog, " Foe is stunned!");
        EXPECT_FLOAT_EQ(me.battleWeak, 0.0f);
        EXPECT_FLOAT_EQ(foe.hp, 50.0f);
    }
    // A burn costs 3 on every foe turn until its timer drops below 1.
    SetUp();
    // Keeps the foe stunned for all the turns below, so the burn is the only thing that takes
    // health.
    foe.stagger = 100.0f;
    me.battleBurn = 2.5f;
    // The timer loses 1 a turn and stops at 0 instead of going to -0.5. The third turn starts with
    // 0.5 left and still costs the full 3, so 2.5 gives three bites and 100 falls to 91.
    const float burnAfter[] = {1.5f, 0.5f, 0.0f, 0.0f};
    const float hpAfter[] = {97.0f, 94.0f, 91.0f, 91.0f};
    for (int turn = 0; turn < 4; ++turn) {
        g_battleLog.clear();
        applyBattleMove(-1);
        EXPECT_EQ(g_battleLog, turn < 3 ? " Foe is stunned! Burn! 3 dmg." : " Foe is stunned!");
        EXPECT_FLOAT_EQ(me.battleBurn, burnAfter[turn]);
        EXPECT_FLOAT_EQ(me.hp, hpAfter[turn]);
    }
    // A foe burn is never written.
    foe.battleBurn = 3.0f;
    applyBattleMove(-1);
    EXPECT_EQ(g_battleLog.find("Burn"), std::string::npos);
}

TEST_F(Battle, PointerModeFightsTheListsNpcsAndStopsWhenOneIsGone) {
    g_battleUseAnimalNPCs = false;
    // Separate NPCs with the same values go into the manager's list. The global pair keeps its own
    // numbers, so the test can tell which of the two was fought with.
    NPC a = me, b = foe;
    a.powers = {1};
    g_petBattlePlayer = m.admit(a);
    g_petBattleEnemy = m.admit(b);
    applyBattleMove(&m, 0);
    // One turn of both sides: the tackle takes 3 + 4 = 7 from the listed foe, and its answer takes
    // 3 + 3 = 6 from the listed companion.
    EXPECT_FLOAT_EQ(m.find(g_petBattleEnemy)->hp, 993.0f);
    EXPECT_FLOAT_EQ(m.find(g_petBattlePlayer)->hp, 94.0f);
    EXPECT_FLOAT_EQ(foe.hp, 1000.0f);  // the copies are untouched
    m.remove(g_petBattleEnemy);
    const std::string log = g_battleLog;
    // The battle goes by id, so a removed foe is simply not found. The turn must then do nothing
    // at all: no text, and no damage to the one that is left.
    applyBattleMove(&m, 0);
    EXPECT_EQ(g_battleLog, log);
    EXPECT_FLOAT_EQ(m.find(g_petBattlePlayer)->hp, 94.0f);
    // These ids are globals and would outlive this test, pointing into a list that is gone.
    g_petBattlePlayer = g_petBattleEnemy = 0;
}

// Frames of the game's society step over the published creatures.
TEST_F(Battle, CopyModeTurnsRunOnTheFrameClockAndStunsWearOff) {
    g_npcs = &m;
    g_petBattleOpen = true;
    me.powers = {8, 1};  // HEADBUTT, TACKLE
    // An eighth of a second is exact in binary, so the sums of frames below carry no rounding
    // error.
    const float dt = 0.125f;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) societyAndSoundStep(dt);
    };
    const float orbit = g_battleOrbitAngle;
    g_battleChosenMove = 0;
    // Phase 1 stands for a chosen move that is playing. Nothing is applied yet: the step first has
    // to count the animation time.
    g_battlePhase = 1;
    frames(6);  // 0.75 s: not yet
    EXPECT_EQ(g_battlePhase, 1);
    EXPECT_FLOAT_EQ(g_battleAnimTimer, 0.75f);
    EXPECT_FLOAT_EQ(foe.hp, 1000.0f);
    // The seventh frame brings the clock from 0.75 to 0.875 and past the limit. In that one frame
    // both sides act, the clock returns to zero and the battle waits for the player again.
    frames(1);
    EXPECT_EQ(g_battlePhase, 0);
    EXPECT_FLOAT_EQ(g_battleAnimTimer, 0.0f);
    EXPECT_EQ(g_battleLog, "Headbutt! 9 dmg + stunned 1s! Foe is stunned!");
    EXPECT_FLOAT_EQ(me.hp, 100.0f);
    EXPECT_NEAR(g_battleOrbitAngle, orbit + 7 * 0.9f * dt, 1e-4f);
    // The move animations ran down with the turn; the stun runs down while
    // the player chooses.
    EXPECT_FLOAT_EQ(foe.stagger, 1.0f);
    frames(4);
    EXPECT_FLOAT_EQ(foe.stagger, 0.5f);
    frames(4);
    EXPECT_FLOAT_EQ(foe.stagger, 0.0f);
    EXPECT_FLOAT_EQ(me.statusTimerB, 0.0f);
    EXPECT_FLOAT_EQ(foe.statusTimerB, 0.0f);
    g_battleChosenMove = 1;
    g_battlePhase = 1;
    // The clock starts from zero again, so the second turn takes the same seven frames. The stun
    // has run out by now, and the foe answers.
    frames(7);
    EXPECT_EQ(g_battleLog, "Tackle! 7 dmg Foe attacks! 6 dmg");
    EXPECT_FLOAT_EQ(me.hp, 94.0f);
    // A closed battle's clock stands still.
    g_petBattleOpen = false;
    g_battlePhase = 1;
    // Twenty frames are 2.5 s, far more than a turn needs, so an unchanged phase shows that a
    // closed battle is not advanced.
    frames(20);
    EXPECT_EQ(g_battlePhase, 1);
}

}  // namespace
