/*
 * Drives NPCManager::updateCombat one update at a time and checks what it leaves on the NPC, on
 * the Player and in the global parry and push variables. A test usually admits a wolf with
 * fighter, pins its move with holdMove, then calls updateCombat with the player's position as an
 * argument, so distance is set there and not on the Player object. Positions go through the
 * fixture's s.pt, s.dir and local, which lets the same numbers run on both sides of zero. Timers
 * matter throughout: a cooldown of 10 keeps blows out of a test about movement, and a zeroed
 * decision timer forces a fresh choice.
 */
#include <cmath>
#include <map>

#include "body_fixture.h"
#include "core/combat_globals.h"
#include "core/game_globals.h"
#include "items/player.h"
#include "items/skills.h"
#include "npc/combat/combat_move.h"

namespace {

constexpr float NPC_COMBAT_FEET = BodyWorld::TOP + 1.0f;

// A hostile wolf facing a player on the fixture's ground.
struct Combat : BodyWorld {
    Player player;

    // The push and parry variables are globals, so they are cleared here and again in TearDown;
    // otherwise one test's blow or parry would show up in the next. The manager gets a pointer to
    // the fixture's own player, so tests read damage straight from that member.
    void SetUp() override {
        BodyWorld::SetUp();
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        g_parryActive = g_parryJustTriggered = false;
        g_parryCooldown = 0.0f;
        m.player = &player;
    }
    void TearDown() override {
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        g_parryActive = g_parryJustTriggered = false;
        g_parryCooldown = 0.0f;
        BodyWorld::TearDown();
    }
    // Returns the manager's own NPC, looked up after admission, and not the local copy. The tests
    // stop using an earlier fighter's reference once they admit another, or look it up again by
    // id. The damage of 4 is the base for the health figures expected below.
    NPC& fighter(float x, float z, MobKind kind = MobKind::Wolf) {
        NPC n = body(kind, x, NPC_COMBAT_FEET, z);
        n.disposition = Hostile;
        n.state = Fight;
        n.onGround = true;
        n.damage = 4.0f;
        return *m.find(m.admit(n));
    }
    // Holds the move for the next update: no new choice, no cooldown left.
    static void holdMove(NPC& n, uint8_t move) {
        // The positive decision timer is what keeps the move from being replaced, and the zero
        // cooldown lets a blow land in this very update. Recovery starts at the move's full
        // length; a test that needs the move's first moment adds DT on top, because the update
        // counts the timer down before it looks at it.
        n.combatMove = move;
        n.moveRecovery = moveRecoveryOf(move);
        n.decisionTimer = 0.3f;
        n.attackCooldown = 0.0f;
    }
};

// With the genes at zero and stamina full, just the base weights of the moves are left, so the
// odds can be worked out by hand.
NPC zeroGenes() {
    NPC n;
    for (float& g : n.genome.genes) g = 0.0f;
    n.stamina = 1.0f;
    return n;
}

TEST_P(Combat, RouletteRowsWalkInOrder) {
    const NPC n = zeroGenes();
    struct Row {
        float d, v;
        uint8_t move;
    };
    // Far: Retreat 0.05 and Strike 0.3 only; near: Swipe 0.5 first.
    const Row rows[] = {
        {3.0f, 0.0f, Retreat},   {3.0f, 0.1428f, Retreat}, {3.0f, 0.1429f, Strike},
        {3.0f, 0.999f, Strike},  {0.9f, 0.0f, Swipe},      {0.9f, 0.58f, Swipe},
        {0.9f, 0.6f, Retreat},   {0.9f, 0.7f, Strike},
    };
    // The value v is scaled by the sum of the weights and walked through them in order. Far away
    // the sum is 0.35, so Retreat ends at 0.05 / 0.35 = 0.14286, which lies between the rows
    // 0.1428 and 0.1429. Near, the sum is 0.85: Swipe ends at 0.588, Retreat at 0.647, and Strike
    // takes the rest. Reordering the weights would break these rows even with the odds unchanged.
    for (const Row& r : rows) EXPECT_EQ(NPCManager::chooseCombatMove(n, r.d, r.v), r.move) << r.d << " " << r.v;
    NPC tired = n;
    tired.stamina = 0.2f;  // Retreat weighs 0.4 now
    // Retreat now covers 0.4 / 0.7 = 0.571 of the range, so 0.5 falls to it; with full stamina the
    // same value gives Strike.
    EXPECT_EQ(NPCManager::chooseCombatMove(tired, 3.0f, 0.5f), Retreat);
}

TEST_P(Combat, ZeroGenesFarAwayStrikeAndRetreatAtSixToOne) {
    NPC& n0 = fighter(3.5f, 3.5f);
    const NpcId id = n0.id;
    for (float& g : n0.genome.genes) g = 0.0f;
    const glm::vec3 start = n0.pos, player = s.pt(3.5f, NPC_COMBAT_FEET, 8.5f);
    // A fixed seed makes the counts repeatable, so the tolerance further down can't fail by chance
    // from one run to the next.
    reseedRng(2024);
    std::map<int, int> seen;
    const int N = 7000;
    for (int i = 0; i < N; ++i) {
        NPC& n = *m.find(id);
        n.pos = start;
        // Position, stamina and both timers are put back before each update so that every draw is
        // made from the same state. The long cooldown keeps a blow from changing anything in
        // between.
        n.decisionTimer = n.moveRecovery = 0.0f;
        n.stamina = 1.0f;
        n.attackCooldown = 10.0f;
        m.updateCombat(n, 0.001f, world, player);
        ++seen[n.combatMove];
    }
    EXPECT_EQ(seen.size(), 2u);
    const double strikes = seen[Strike], retreats = seen[Retreat];
    EXPECT_EQ(strikes + retreats, N);
    // About 1000 of the 7000 draws should be retreats; the tolerance of 0.012 allows some 84
    // either way.
    EXPECT_NEAR(retreats / N, 0.05 / 0.35, 0.012);

    // Within a block Swipe joins them.
    seen.clear();
    for (int i = 0; i < 2000; ++i) {
        NPC& n = *m.find(id);
        // 0.8 blocks from the player, inside the range where Swipe gets a weight.
        n.pos = s.pt(3.5f, NPC_COMBAT_FEET, 7.7f);
        n.decisionTimer = n.moveRecovery = 0.0f;
        n.attackCooldown = 10.0f;
        m.updateCombat(n, 0.001f, world, player);
        ++seen[n.combatMove];
    }
    EXPECT_GT(seen[Swipe], 0);
}

TEST_P(Combat, AnExhaustedFighterAlwaysStrikesWithALongRecovery) {
    NPC& n = fighter(3.5f, 3.5f);
    for (int i = 0; i < 50; ++i) {
        n.stamina = 0.1f;
        n.decisionTimer = n.moveRecovery = 0.0f;
        m.updateCombat(n, 0.01f, world, s.pt(3.5f, NPC_COMBAT_FEET, 8.5f));
        ASSERT_EQ(n.combatMove, Strike);
        // The recovery is still the full 0.8 after an update of 0.01 s, which shows that the
        // timers are counted down before the new move is chosen.
        ASSERT_FLOAT_EQ(n.moveRecovery, 0.8f);
    }
    // Stamina comes back at 0.5 + 1.5 * gene 7 a second.
    n.genome.genes[7] = 0.2f;
    n.stamina = 0.0f;
    n.combatMove = Swipe;
    // Long timers keep the update from choosing again, and the player is 27 blocks off, so
    // regeneration is what changes stamina: (0.5 + 1.5 * 0.2) * 0.1 = 0.08.
    n.moveRecovery = n.decisionTimer = 5.0f;
    m.updateCombat(n, 0.1f, world, s.pt(3.5f, NPC_COMBAT_FEET, 30.5f));
    EXPECT_NEAR(n.stamina, 0.08f, 1e-6f);
}

TEST_P(Combat, ALungeIntoAWallStopsFlushAndAStrafeBouncesOffIt) {
    s.wall(4, -2, 4, 8, TOP, 3, B_BRICKS);
    NPC& n = fighter(2.5f, 2.5f);
    n.genome.genes[5] = 1.0f;
    // The move is renewed before each update so that the lunge doesn't run out before the wolf
    // reaches the wall.
    for (int i = 0; i < 4; ++i) {
        holdMove(n, Lunge);
        n.attackCooldown = 10.0f;
        m.updateCombat(n, DT, world, s.pt(9.5f, NPC_COMBAT_FEET, 2.5f));
    }
    const float half = mobDesc(MobKind::Wolf).width * 0.5f;
    // The wall's face is at x = 4, so the centre has to stop half a body width before it. It may
    // rest up to 0.03 short, but the next check lets it pass the face by no more than rounding.
    EXPECT_NEAR(local(n).x, 4.0f - half, 0.03f);
    EXPECT_LE(local(n).x, 4.0f - half + 1e-4f);
    EXPECT_FALSE(embedded(n));

    NPC& st = fighter(3.6f, 5.5f);
    holdMove(st, Strafe);
    // Straight at the wall. The blocked sideways step leaves x as it was and turns the direction
    // round, while the drift along z still goes through in the same update.
    st.strafeDir = s.dir(1.0f, 0.0f);
    const float z0 = local(st).z;
    m.updateCombat(st, DT, world, s.pt(3.6f, NPC_COMBAT_FEET, 5.5f + 20.0f));
    EXPECT_EQ(st.strafeDir.x, -s.dir(1.0f, 0.0f).x);
    EXPECT_NEAR(local(st).x, 3.6f, 1e-5f);
    EXPECT_GT(local(st).z, z0) << "drifts toward a far player";
}

TEST_P(Combat, APlayerTooHighAboveIsNeverHit) {
    NPC& n = fighter(3.5f, 3.5f);
    const float hp = player.hp;
    for (uint8_t move : {Strike, Swipe, Jab, Spin, Lunge}) {
        holdMove(n, move);
        // Just 0.5 blocks away on the ground plane, so the height of 2.6 is what has to stop the
        // blow. The position is put back after each move, since a lunge or a strike also walks the
        // wolf.
        m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET + 2.6f, 4.0f));
        n.pos = s.pt(3.5f, NPC_COMBAT_FEET, 3.5f);
    }
    EXPECT_EQ(player.hp, hp);
    EXPECT_EQ(g_npcHitPushX, 0.0f);
    EXPECT_EQ(n.genome.fitness, 0.0f);
}

TEST_P(Combat, AParriedBlowCostsTheAttacker) {
    NPC& n = fighter(3.5f, 3.5f);
    n.hp = 20.0f;
    holdMove(n, Swipe);
    g_parryActive = true;
    const float hp = player.hp;
    // The parry is used up by this one blow: the active flag drops, the triggered flag rises and a
    // cooldown of 1.5 s starts. The player loses nothing, while the attacker drops from 20 to 18,
    // staggers and loses its current move.
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.5f));
    EXPECT_EQ(player.hp, hp);
    EXPECT_FLOAT_EQ(n.hp, 18.0f);
    EXPECT_GE(n.stagger, 1.5f);
    EXPECT_FLOAT_EQ(n.hurtTimer, 0.4f);
    EXPECT_FALSE(g_parryActive);
    EXPECT_TRUE(g_parryJustTriggered);
    EXPECT_FLOAT_EQ(g_parryCooldown, 1.5f);
    EXPECT_GT(n.attackCooldown, 0.0f) << "the cooldown is still set";
    EXPECT_EQ(n.combatMove, MoveNone);
}

TEST_P(Combat, AKnightsBlockCountersOnlyWithTheNode) {
    for (bool node : {true, false}) {
        SCOPED_TRACE(node);
        m.removeIf([](const NPC&) { return true; });
        NPC& n = fighter(3.5f, 3.5f);
        n.hp = 20.0f;
        holdMove(n, Strike);
        player.shieldRaised = 1;
        player.guardPoints = 100.0f;
        player.guardCapacity = 60.0f;  // the guard takes the whole hit
        player.branch[COMBAT] = 2;
        // Nodes lie in one flat array, SKILL_TREE_NODES to a skill, so this is index 1 within
        // COMBAT. The branch is set in both passes, which leaves the node as the sole difference
        // between them.
        player.nodes[COMBAT * SKILL_TREE_NODES + 1] = node ? 1 : 0;
        const size_t sparks = m.particles.size();
        m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.5f));
        EXPECT_EQ(player.guarded, 1);
        EXPECT_FLOAT_EQ(n.hp, node ? 18.0f : 20.0f);
        // The swoosh adds 5; the counter 4 sparks more.
        EXPECT_EQ(m.particles.size() - sparks, node ? 9u : 5u);
    }
}

TEST_P(Combat, TheBlowPushesThePlayerAwayEvenFromOnTop) {
    struct Row {
        const char* what;
        uint8_t move;
        float px, pz;  // the player's local offset from the NPC
        float pushX, pushZ;
    };
    const Row rows[] = {
        {"swipe from the -z side", Swipe, 0.0f, 1.0f, 0.0f, 6.0f},
        {"spin", Spin, 0.6f, 0.8f, 10.8f * 0.6f, 10.8f * 0.8f},
        {"standing on the player", Swipe, 0.0f, 0.0f, 6.0f, 0.0f},
    };
    // The push is the unit direction from the NPC to the player times the move's strength, 6 for a
    // swipe and 10.8 for a spin. The offset (0.6, 0.8) already has length 1, so the spin gives
    // 6.48 and 8.64. With no offset there is no direction to normalise, and the push falls back to
    // +x.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        m.removeIf([](const NPC&) { return true; });
        m.particles.clear();
        NPC& n = fighter(3.5f, 3.5f);
        holdMove(n, r.move);
        m.updateCombat(n, DT, world, s.pt(3.5f + r.px, NPC_COMBAT_FEET, 3.5f + r.pz));
        const bool onTop = r.px == 0.0f && r.pz == 0.0f;
        // The fallback is a fixed world direction, so unlike the other rows it doesn't flip on the
        // mirrored side.
        EXPECT_NEAR(g_npcHitPushX, onTop ? r.pushX : r.pushX * s.sx(), 1e-4f);
        EXPECT_NEAR(g_npcHitPushZ, r.pushZ * s.sx(), 1e-4f);
        EXPECT_EQ(n.genome.fitness, 1.0f);
        // A zero offset divided by its own length would give NaN, which could also reach the
        // particles of the blow.
        for (const auto& p : m.particles) {
            ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.vel.x) && std::isfinite(p.vel.z));
        }
    }
}

TEST_P(Combat, CooldownsAfterABlow) {
    struct Row {
        const char* what;
        uint8_t move;
        float aggression, reduction, cooldown;
    };
    const Row rows[] = {
        {"far-zone mob", Swipe, 1.0f, 0.32f, 0.38f},
        {"plain strike", Strike, 0.5f, 0.0f, 0.95f},
        {"jab", Jab, 1.0f, 0.0f, 0.7f * 0.45f},
        {"spin", Spin, 0.0f, 0.0f, 1.56f},
        {"small reduction", Jab, 1.0f, 0.05f, 0.315f - 0.05f},
        {"floor with a large reduction", Jab, 1.0f, 0.5f, 0.1f},
    };
    // The rows fit (1.2 - 0.5 * aggression) times a factor for the move, less the reduction, with
    // a floor of 0.1. Jab at aggression 1 gives 0.7 * 0.45 = 0.315, and Spin at 0 gives 1.2 * 1.3
    // = 1.56. A reduction of 0.5 would take the jab below zero, so the floor holds.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NPC& n = fighter(3.5f, 3.5f);
        n.genome.genes[0] = r.aggression;
        n.cooldownReduction = r.reduction;
        holdMove(n, r.move);
        m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.3f));
        EXPECT_NEAR(n.attackCooldown, r.cooldown, 1e-5f);
        EXPECT_FLOAT_EQ(n.decisionTimer, 0.2f);
    }
}

TEST_P(Combat, AJabHurtsLessAndDoesNotBleedTheAttacker) {
    NPC& n = fighter(3.5f, 3.5f);
    n.hp = 20.0f;
    holdMove(n, Jab);
    const float hp = player.hp;
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.3f));
    EXPECT_FLOAT_EQ(player.hp, hp - 0.6f * 4.0f);
    EXPECT_EQ(n.bleedTimer, 0.0f);
    // Three seconds with the player far away would show up any bleeding as lost health.
    m.updateCombat(n, 3.0f, world, s.pt(3.5f, NPC_COMBAT_FEET, 40.0f));
    EXPECT_FLOAT_EQ(n.hp, 20.0f);
}

// The blow is remembered by who struck it, for the death screen; in creative
// mode it takes nothing at all.
TEST_P(Combat, ABlowNamesItsStrikerAndSparesACreativePlayer) {
    struct Row {
        const char* mode;
        const char* name;
        float lost;
        const char* cause;
    };
    const Row rows[] = {
        {"survival", "", 4.0f, "Slain by a Wolf"},
        {"survival", "Wolf", 4.0f, "Slain by a Wolf"},
        {"survival", "Aldric the Brave", 4.0f, "Slain by Aldric the Brave"},
        {"creative", "Wolf", 0.0f, "Died"},
    };
    const std::string mode = g_gameMode;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " " + r.name);
        m.removeIf([](const NPC&) { return true; });
        g_gameMode = r.mode;
        // A new player for each row, so neither lost health nor the last striker carries over; the
        // creative row relies on this to read "Died". It is assigned in place, so the manager's
        // pointer stays good. An unnamed wolf and one named after its kind both get the article, a
        // proper name doesn't.
        player = Player{};
        NPC& n = fighter(3.5f, 3.5f);
        n.name = r.name;
        holdMove(n, Strike);
        const float hp = player.hp;
        m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.3f));
        EXPECT_FLOAT_EQ(player.hp, hp - r.lost);
        EXPECT_EQ(deathCauseText(player.lastHurtBy), r.cause);
    }
    g_gameMode = mode;
}

TEST_P(Combat, ThePlayersHostileCompanionNeverFightsAndHeals) {
    NPC& n = fighter(3.5f, 3.5f);
    n.isCompanion = true;
    n.owner = 0;
    n.hp = 10.0f;
    n.maxHp = 20.0f;
    holdMove(n, Swipe);
    const float hp = player.hp;
    // A companion heals 0.5 a second, so two seconds take it from 10 to 11, and the long update
    // further down stops at maxHp. The untouched Swipe shows that the update left before any
    // combat step.
    m.updateCombat(n, 2.0f, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.0f));
    EXPECT_FLOAT_EQ(n.hp, 11.0f);
    EXPECT_EQ(player.hp, hp);
    EXPECT_EQ(n.combatMove, Swipe);
    m.updateCombat(n, 100.0f, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.0f));
    EXPECT_FLOAT_EQ(n.hp, 20.0f);
}

TEST_P(Combat, VillagerCompanionsComeToHelp) {
    NPC helper = body(MobKind::Human, 8.5f, NPC_COMBAT_FEET, 8.5f);
    helper.isCompanion = true;
    helper.owner = 0;
    const NpcId h = m.admit(helper);
    NPC busy = helper;
    busy.state = Fight;
    // Both helpers are kept by id because another NPC is admitted after them. The idle one must be
    // sent after the attacker, while the one already in a fight keeps its state.
    const NpcId b = m.admit(busy);
    NPC& n = fighter(3.5f, 3.5f);
    holdMove(n, Swipe);
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.3f));
    EXPECT_EQ(m.find(h)->state, Chase);
    EXPECT_EQ(m.find(h)->target, m.find(n.id)->pos);
    EXPECT_EQ(m.find(b)->state, Fight);
}

TEST_P(Combat, DeathInTheFightKillsOnceAndPaysCombatExperience) {
    NPC& n = fighter(3.5f, 3.5f);
    n.level = 4;
    n.xpBonus = 3.0f;
    n.hp = 0.1f;
    n.bleedTimer = 1.0f;
    n.attackCooldown = 10.0f;
    // The award of 2 * 4 + 5 + 3 = 16 goes to a copy through the same addXP, so the comparison
    // still holds if that call changes more than a plain sum.
    Player expect = player;
    expect.addXP(COMBAT, 2.0f * 4 + 5 + 3);
    m.updateCombat(n, 0.1f, world, s.pt(3.5f, NPC_COMBAT_FEET, 30.0f));
    EXPECT_TRUE(n.dead);
    EXPECT_EQ(m.pendingNotices(), 1u);
    EXPECT_EQ(player.xp[COMBAT], expect.xp[COMBAT]);
    // A second update on the dead NPC must not repeat the kill, or the notice and the experience
    // would both be paid twice.
    m.updateCombat(n, 0.1f, world, s.pt(3.5f, NPC_COMBAT_FEET, 30.0f));
    EXPECT_EQ(m.pendingNotices(), 1u) << "killed once";
    EXPECT_EQ(player.xp[COMBAT], expect.xp[COMBAT]);

    // An immortal gets up and pays nothing.
    NPC& im = fighter(5.5f, 3.5f);
    im.immortal = true;
    im.hp = 0.05f;
    im.bleedTimer = 1.0f;
    im.attackCooldown = 10.0f;
    m.updateCombat(im, 0.1f, world, s.pt(3.5f, NPC_COMBAT_FEET, 30.0f));
    EXPECT_EQ(im.hp, 1.0f);
    EXPECT_EQ(player.xp[COMBAT], expect.xp[COMBAT]);
}

TEST_P(Combat, WithNoPlayerNothingBreaks) {
    m.player = nullptr;
    NPC& n = fighter(3.5f, 3.5f);
    n.hp = 0.5f;
    n.bleedTimer = 1.0f;
    // Bleeding kills the wolf within these updates, so both the blow at close range and the death
    // are run with a null player.
    for (int i = 0; i < 30; ++i) m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 4.0f));
    EXPECT_TRUE(n.dead);
}

TEST_P(Combat, HowlEnragesOnceAndRageSpeedsTheStrike) {
    NPC& n = fighter(3.5f, 3.5f);
    holdMove(n, Howl);
    n.moveRecovery += DT;  // as if chosen in this update
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 20.0f));
    // The rage of 6 s is set and then counted down in the same update, hence the missing DT.
    EXPECT_NEAR(n.rageTimer, 6.0f - DT, 1e-5f);
    EXPECT_EQ(n.emote, 4);
    EXPECT_EQ(m.particles.size(), 3u) << "one howl ring";
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 20.0f));
    EXPECT_EQ(m.particles.size(), 3u) << "only in its first moment";

    holdMove(n, Strike);
    const float z0 = local(n).z;
    // The rage is still running here, so the step toward the player is 1.35 times the normal run.
    m.updateCombat(n, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 20.0f));
    EXPECT_NEAR(local(n).z - z0, 1.35f * mobDesc(MobKind::Wolf).runSpeed * DT, 1e-4f);
}

TEST_P(Combat, HopBackAndPounceLeapAndAGroundedPounceHitsHarder) {
    const float run = mobDesc(MobKind::Wolf).runSpeed;
    NPC& hop = fighter(3.5f, 3.5f);
    holdMove(hop, HopBack);
    hop.moveRecovery += DT;
    hop.attackCooldown = 10.0f;
    m.updateCombat(hop, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 13.5f));
    EXPECT_FLOAT_EQ(hop.velY, 7.65f);
    EXPECT_NEAR(local(hop).z, 3.5f - 0.8f * run * DT, 1e-4f) << "steps away from the player";
    hop.velY = 0.0f;
    // The leap belongs to the first moment of the move. With the recovery already down to 0.4 the
    // hop goes on without a new jump, so velY stays at zero.
    hop.moveRecovery = 0.4f;  // past its first 0.4 s
    hop.attackCooldown = 10.0f;
    m.updateCombat(hop, DT, world, s.pt(3.5f, NPC_COMBAT_FEET, 13.5f));
    EXPECT_EQ(hop.velY, 0.0f);

    NPC& p = fighter(7.5f, 3.5f);
    holdMove(p, Pounce);
    p.moveRecovery += DT;
    const float hp = player.hp;
    m.updateCombat(p, DT, world, s.pt(7.5f, NPC_COMBAT_FEET, 5.5f));
    EXPECT_FLOAT_EQ(p.velY, 10.2f);
    // A pounce from the ground multiplies the damage by 1.5, so 4 becomes 6.
    EXPECT_FLOAT_EQ(player.hp, hp - 1.5f * 4.0f);
}

TEST_P(Combat, ASpinTurnsAndSwooshesOnEvenThirds) {
    NPC& n = fighter(3.5f, 3.5f);
    holdMove(n, Spin);
    n.attackCooldown = 10.0f;
    int swooshFrames = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t before = m.particles.size();
        m.updateCombat(n, 0.04f, world, s.pt(3.5f, NPC_COMBAT_FEET, 20.0f));
        EXPECT_FLOAT_EQ(n.yaw, n.spinAngle);
        // The angle is cut into slices of a third of a radian, and the even slices give off a
        // swoosh: 0.7 gives 2 and five particles, 0.4 gives 1 and none. The six updates must meet
        // both kinds.
        const bool even = static_cast<int>(3.0f * n.spinAngle) % 2 == 0;
        EXPECT_EQ(m.particles.size() - before, even ? 5u : 0u) << n.spinAngle;
        swooshFrames += even;
    }
    EXPECT_GT(swooshFrames, 0);
    EXPECT_LT(swooshFrames, 6);
}

// The parameter picks the side of zero the fixture builds on, so sign mistakes in directions or
// cell rounding show up in the mirrored run.
INSTANTIATE_TEST_SUITE_P(BothSides, Combat, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
