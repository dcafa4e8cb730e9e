// The neighbour index against the whole-list walks it replaces: the index
// hands every asker a superset of what lies within reach, and whole scenes of
// 1000 creatures run 300 ticks the same way with either, NPC by NPC, tick by
// tick, through deaths, births of herds and creatures on the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "items/player.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "support/npc_steps.h"
#include "world/world.h"

namespace {

// ---- the index alone

std::vector<uint32_t> within(const NpcList& l, glm::vec3 p, float r) {
    // The reference answer: a square of half-width r in x and z, borders included and height
    // ignored. An NPC with a non-finite x or z is wanted by each question, since no distance can
    // rule it out.
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < l.size(); ++i) {
        const glm::vec3 d = l[i].pos - p;
        const bool finite = std::isfinite(l[i].pos.x) && std::isfinite(l[i].pos.z);
        if (!finite || (std::fabs(d.x) <= r && std::fabs(d.z) <= r)) out.push_back(i);
    }
    return out;
}

TEST(NeighbourIndex, AnswersHoldEveryoneWithinReachAndFollowMoves) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The cases stress how positions are filed: crowded cells, a crowd spread wide, and single
    // NPCs whose coordinates are huge or not numbers at all.
    struct Case {
        const char* what;
        float spread;        // crowd half-width
        glm::vec3 odd;       // one NPC placed here
    } cases[] = {
        {"a dense crowd", 20.0f, {3.0f, 64.0f, 3.0f}},
        {"a crowd thinner than the grid", 5000.0f, {-4999.0f, 64.0f, 4999.0f}},
        {"one far past the grid's reach", 40.0f, {2.0e6f, 64.0f, -3.0e7f}},
        {"one lost to a NaN", 40.0f, {nan, 64.0f, 1.0f}},
        {"one at infinity", 40.0f, {1.0f, 64.0f, -inf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPCManager m;
        std::mt19937 g(11);
        std::uniform_real_distribution<float> u(-c.spread, c.spread);
        for (int i = 0; i < 400; ++i) {
            NPC n;
            n.pos = glm::vec3(u(g), 64.0f, u(g));
            // Herd ids run from 1 to 7, the same range the herd check further down goes through.
            n.herdId = 1 + i % 7;
            // Goblin is the one hostile kind in this crowd, so the checks below use it to tell the
            // hostile half from the calm one.
            n.kind = i % 3 == 0 ? MobKind::Human : i % 3 == 1 ? MobKind::Sheep : MobKind::Goblin;
            m.admit(n);
        }
        // Number 123 is a Human, as 123 % 3 is 0, so the odd position is filed in the calm half.
        m.npcs[123].pos = c.odd;  // past admit's checks, as a bad step could leave it
        NeighbourIndex idx;
        idx.build(m.npcs);
        // The first round asks the index as built, the second after half the crowd has been
        // refiled.
        for (int round = 0; round < 2; ++round) {
            for (int q = 0; q < 60; ++q) {
                const glm::vec3 p(u(g), 64.0f, u(g));
                const float r = q % 3 == 0 ? 3.0f : q % 3 == 1 ? 12.0f : 25.0f;
                std::vector<uint32_t> got;
                idx.near(p, r, got);
                // The order is part of the promise of near(), and binary_search below depends on
                // it.
                ASSERT_TRUE(std::is_sorted(got.begin(), got.end()));
                ASSERT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "an NPC answered twice";
                // Only misses fail: the index may answer with NPCs outside the reach, and its
                // askers have to test the distance themselves.
                for (uint32_t want : within(m.npcs, p, r))
                    ASSERT_TRUE(std::binary_search(got.begin(), got.end(), want)) << "missed " << want;
                // The hostiles alone, each once, with where it stands now.
                std::vector<uint32_t> hostiles;
                idx.forEachHostileOutward(
                    p, r,
                    [&](const NeighbourIndex::FiledHostile& h) {
                        ASSERT_LT(h.i, m.npcs.size());
                        EXPECT_EQ(m.npcs[h.i].kind, MobKind::Goblin) << h.i;
                        // The bytes are compared because a NaN never equals itself: Goblin 200 has
                        // one in the second round, and == would call a faithful copy stale.
                        EXPECT_EQ(std::memcmp(&h.pos, &m.npcs[h.i].pos, sizeof h.pos), 0) << "stale copy of " << h.i;
                        hostiles.push_back(h.i);
                    },
                    [](float) { return false; });
                // Outward visits promise no list order, so the answers are sorted before they are
                // searched.
                std::sort(hostiles.begin(), hostiles.end());
                ASSERT_TRUE(std::adjacent_find(hostiles.begin(), hostiles.end()) == hostiles.end())
                    << "a hostile answered twice";
                for (uint32_t want : within(m.npcs, p, r)) {
                    if (m.npcs[want].kind != MobKind::Goblin) continue;
                    ASSERT_TRUE(std::binary_search(hostiles.begin(), hostiles.end(), want)) << "missed " << want;
                }
                // Each half alone, near and outward: its own kinds only, each
                // once, and all of them within reach.
                for (int way = 0; way < 4; ++way) {
                    // Ways 0 and 1 visit the calm half, near and outward; ways 2 and 3 do the same
                    // for the hostile half.
                    const bool calm = way < 2;
                    std::vector<uint32_t> half;
                    // A failed ASSERT inside a lambda leaves just the lambda, so a bad index is
                    // reported and neither looked up nor stored, while the visit goes on.
                    auto take = [&](uint32_t i) {
                        ASSERT_LT(i, m.npcs.size());
                        EXPECT_EQ(m.npcs[i].kind == MobKind::Goblin, !calm) << i;
                        half.push_back(i);
                    };
                    auto takeHostile = [&](const NeighbourIndex::FiledHostile& h) { take(h.i); };
                    // A stop test that is never true makes the outward visit cover the whole
                    // reach, so it can be held to the same answer as the near visit.
                    auto never = [](float) { return false; };
                    if (way == 0) idx.forEachCalmNear(p, r, take);
                    if (way == 1) idx.forEachCalmOutward(p, r, take, never);
                    if (way == 2) idx.forEachHostileNear(p, r, takeHostile);
                    if (way == 3) idx.forEachHostileOutward(p, r, takeHostile, never);
                    std::sort(half.begin(), half.end());
                    ASSERT_TRUE(std::adjacent_find(half.begin(), half.end()) == half.end()) << "way " << way;
                    for (uint32_t want : within(m.npcs, p, r))
                        if ((m.npcs[want].kind == MobKind::Goblin) != calm)
                            ASSERT_TRUE(std::binary_search(half.begin(), half.end(), want))
                                << "way " << way << " missed " << want;
                }
            }
            // The kind filed under each index must still match the list, as it decides which half
            // an NPC is visited in.
            for (uint32_t i = 0; i < m.npcs.size(); ++i) ASSERT_EQ(idx.filedKind(i), m.npcs[i].kind) << i;
            std::vector<uint32_t> all;
            idx.near(glm::vec3(nan, 0.0f, 0.0f), 1.0f, all);
            EXPECT_EQ(all.size(), m.npcs.size()) << "a question from nowhere gets everyone";
            // Half the crowd walks off, some far past the grid, one into a NaN: refiled.
            for (uint32_t i = 0; i < m.npcs.size(); i += 2) {
                // The index keeps its own copy of positions, so each move is followed by a refile.
                // Numbers divisible by 10 go up to nine times the crowd's half-width, the other
                // even ones up to half of it.
                m.npcs[i].pos += glm::vec3(u(g), 0.0f, u(g)) * (i % 10 == 0 ? 9.0f : 0.5f);
                idx.refile(m.npcs, i);
            }
            // Number 200 is a Goblin, as 200 % 3 is 2, so in the second round the hostile half has
            // an NPC without a position too.
            m.npcs[200].pos.x = nan;
            idx.refile(m.npcs, 200);
        }
        // Built in list order, so the comparison also checks the order of villagers(). It runs
        // after the refiles, which must leave this list and the herds intact.
        std::vector<uint32_t> humans;
        for (uint32_t i = 0; i < m.npcs.size(); ++i)
            if (m.npcs[i].kind == MobKind::Human) humans.push_back(i);
        EXPECT_EQ(idx.villagers(), humans);
        for (NpcId h = 1; h <= 7; ++h) {
            // herd() answers with a first and last pair, here copied into a vector to compare both
            // members and order.
            const auto [first, last] = idx.herd(h);
            std::vector<uint32_t> want;
            for (uint32_t i = 0; i < m.npcs.size(); ++i)
                if (m.npcs[i].herdId == h) want.push_back(i);
            EXPECT_EQ(std::vector<uint32_t>(first, last), want) << "herd " << h;
        }
        // NO_NPC names no herd, so the range must be empty.
        const auto [none0, none1] = idx.herd(NO_NPC);
        EXPECT_EQ(none0, none1);
    }
}

// The outward visits stop once no one farther out can be nearer than the
// nearest found: the nearest within reach (of equally near ones the first in
// the list) is what a walk over the whole list finds, for crowds by the
// origin and far out, a pile of hostiles, and creatures standing on the
// cells' borders, before and after they move.
TEST(NeighbourIndex, OutwardVisitsFindTheNearestAsTheWalkDoes) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        float spread;  // crowd half-width
        float step;    // positions rounded to this (0: not rounded)
    } cases[] = {
        {"a pile of hostiles", {8.5f, 64.0f, 8.5f}, 3.0f, 0.0f},
        {"a crowd on the cells' borders", {0.0f, 64.0f, 0.0f}, 24.0f, 0.5f},
        {"a crowd far out", {524288.0f, 64.0f, -300000.0f}, 60.0f, 0.0f},
        {"a crowd far out on borders", {-400000.0f, 64.0f, 400000.0f}, 60.0f, 1.0f},
        {"a crowd thinner than the grid", {0.0f, 64.0f, 0.0f}, 3000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPCManager m;
        std::mt19937 g(5);
        std::uniform_real_distribution<float> u(-c.spread, c.spread);
        auto spot = [&] {
            // u(g) / spread lies between -1 and 1, so heights stay within 0.25 of 64 however wide
            // the crowd is. Far out, at x 524288, neighbouring floats are 1/16 apart, so positions
            // there are coarse even without rounding.
            glm::vec3 p(c.centre.x + u(g), 64.0f + 0.25f * u(g) / c.spread, c.centre.z + u(g));
            // Rounding puts many NPCs and questions on the same coordinates, which gives equal
            // distances and so tests the rule for ties.
            if (c.step > 0.0f) p = glm::round(p / c.step) * c.step;
            return p;
        };
        for (int i = 0; i < 600; ++i) {
            NPC n;
            n.pos = spot();
            // Half the crowd are Goblins, a quarter Sheep and a quarter Human, so both halves of
            // the index are well filled.
            n.kind = i % 4 == 0 ? MobKind::Sheep : i % 4 == 1 ? MobKind::Human : MobKind::Goblin;
            m.admit(n);
        }
        NeighbourIndex idx;
        idx.build(m.npcs);
        for (int round = 0; round < 2; ++round) {
            for (int q = 0; q < 200; ++q) {
                const glm::vec3 p = spot();
                const float r = q % 2 ? 12.0f : 3.0f;
                for (int way = 0; way < 3; ++way) {  // everyone, the calm, the hostile
                    // Way 0 counts everyone, way 1 those that are not Goblins, way 2 the Goblins.
                    // The walk and the index share this filter.
                    auto counts = [&](uint32_t i) {
                        return way == 0 || (m.npcs[i].kind == MobKind::Goblin) == (way == 2);
                    };
                    // The plain walk over the list sets the expected answer. Its strict comparison
                    // keeps the first of equally near NPCs and leaves out one standing exactly at
                    // r.
                    uint32_t want = UINT32_MAX;
                    float wantD2 = r * r;
                    for (uint32_t i = 0; i < m.npcs.size(); ++i) {
                        const glm::vec3 d = m.npcs[i].pos - p;
                        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
                        if (counts(i) && d2 < wantD2) {
                            wantD2 = d2;
                            want = i;
                        }
                    }
                    uint32_t got = UINT32_MAX;
                    float gotD2 = r * r;
                    auto consider = [&](uint32_t i) {
                        if (!counts(i)) return;
                        const glm::vec3 d = m.npcs[i].pos - p;
                        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
                        // Visits come in another order than the list, so a tie must be settled by
                        // the lower index. The check that something was found guards the rim: with
                        // r 3 and d2 9, no NPC found yet, any index is below UINT32_MAX and the
                        // NPC at exactly r would be taken, which the walk refuses.
                        if (d2 < gotD2 || (got != UINT32_MAX && d2 == gotD2 && i < got)) {
                            gotD2 = d2;
                            got = i;
                        }
                    };
                    // beyond2 is the least squared distance still to come. Stopping needs it to be
                    // strictly greater: at equality an equally near NPC with a lower index could
                    // still follow.
                    auto done = [&](float beyond2) { return beyond2 > gotD2; };
                    if (way == 0) idx.forEachOutward(p, r, consider, done);
                    if (way == 1) idx.forEachCalmOutward(p, r, consider, done);
                    if (way == 2)
                        idx.forEachHostileOutward(
                            p, r, [&](const NeighbourIndex::FiledHostile& h) { consider(h.i); }, done);
                    // Finding no one counts as an answer too: both sides then hold UINT32_MAX.
                    ASSERT_EQ(got, want) << "way " << way << " from " << p.x << ", " << p.z << " within " << r;
                }
            }
            for (uint32_t i = 0; i < m.npcs.size(); i += 3) {  // a third move and are filed again
                m.npcs[i].pos = spot();
                idx.refile(m.npcs, i);
            }
        }
    }
}

// ---- whole scenes both ways

// What of an NPC the comparison holds, tick by tick.
struct Seen {
    NpcId id, herdId, feudTarget, chaseTarget;
    int32_t state, level;
    float pos[3], target[3], yaw, velY, stateTimer, hp, attackCooldown, mateCooldown, xp, feudCooldown;
    bool dead, downed, pregnant, isCompanion;
    // Position and target are compared bit for bit, so even 0.0 against -0.0 is a difference; the
    // other fields use plain equality. A field added to Seen has to be added here as well, or it
    // goes unchecked.
    bool operator==(const Seen& o) const {
        return id == o.id && herdId == o.herdId && feudTarget == o.feudTarget && chaseTarget == o.chaseTarget &&
               state == o.state && level == o.level && std::memcmp(pos, o.pos, sizeof pos) == 0 &&
               std::memcmp(target, o.target, sizeof target) == 0 && yaw == o.yaw && velY == o.velY &&
               stateTimer == o.stateTimer && hp == o.hp && attackCooldown == o.attackCooldown &&
               mateCooldown == o.mateCooldown && xp == o.xp && feudCooldown == o.feudCooldown &&
               dead == o.dead && downed == o.downed && pregnant == o.pregnant && isCompanion == o.isCompanion;
    }
};

// The values are given by position and must follow the order of the fields in Seen. Two floats
// swapped here would still compile.
Seen seen(const NPC& n) {
    return Seen{n.id,    n.herdId, n.feudTarget, n.chaseTarget, n.state, n.level,
                {n.pos.x, n.pos.y, n.pos.z}, {n.target.x, n.target.y, n.target.z},
                n.yaw,   n.velY,   n.stateTimer, n.hp, n.attackCooldown, n.mateCooldown, n.xp, n.feudCooldown,
                n.dead,  n.downed, n.pregnant,   n.isCompanion};
}

enum class Mix { Mixed, Peaceful };
// Both mixes add up to CROWD: 150 + 670 + 80 + 100 in Mixed and 850 + 150 in Peaceful. Changing a
// loop in Scene means changing this too.
constexpr int CROWD = 1000, TICKS = 300;

// One world, one manager and one crowd, built by the constructor and played once by run(). Hooks,
// tick steps and random seeds are shared by the whole program, so two scenes must run one after
// the other and not interleaved.
struct Scene {
    World world{WorldThreads::None};
    NPCManager m;
    Player player;
    glm::vec3 eye{0.0f};
    int indexedTicks = 0;  // births steps that had the index to ask

    float ground(float x, float z) {
        int y = 0;
        world.getSurfaceBlock(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)), &y);
        return static_cast<float>(y + 1);
    }
    NPC& spawn(float angle, float r0, float r1, MobKind kind) {
        const float r = r0 + (r1 - r0) * frand01();
        const float x = eye.x + r * std::cos(angle), z = eye.z + r * std::sin(angle);
        const NpcId id = m.spawnMob(glm::vec3(x, ground(x, z), z), kind, 1.0f, 1.0f, 1.0f);
        // A spawned creature may bring an animal, which would push the crowd past CROWD. The NPC
        // is looked up by id again after the removal, as its place in the list may have changed.
        const NpcId animal = m.find(id)->animalIndex;
        if (animal != NO_NPC) {  // only the creatures asked for: the crowd stays at its size
            m.remove(animal);
            m.find(id)->animalIndex = NO_NPC;
        }
        return *m.find(id);
    }

    Scene(Mix mix, bool walk) {
        world.config.seed = 1337;
        // The land must exist before anything is placed, since ground() reads the surface for the
        // eye and for each spawn.
        for (int cx = -5; cx <= 5; ++cx)
            for (int cz = -5; cz <= 5; ++cz) world.ensureChunkGenerated(cx, cz);
        // Starts from empty hooks and no steps, then switches on the society and villager work
        // steps, so nothing left by an earlier run takes part.
        g_npcHooks = NpcHooks{};
        switchOffNpcSteps();
        societyStepsOn();
        villagerWorkStepsOn();
        // The original births step is copied into the wrapper, which first notes whether the index
        // is there and then calls it. The wrapper keeps a pointer to this scene, so it must not be
        // called once the scene is gone.
        auto births = g_npcTickSteps.births;
        g_npcTickSteps.births = [this, births](NPCManager& mm, float dt) {
            indexedTicks += mm.neighbours() != nullptr;
            births(mm, dt);
        };
        // Both random sources are seeded before the first spawn, so the two scenes place the same
        // crowd and draw the same numbers later.
        reseedRng(1337);
        seedNpcRand(1337);
        // A clock standing at 0 keeps real time out of the comparison.
        m.clock = [] { return 0.0; };
        m.player = &player;
        // The one setting that differs between the two compared scenes.
        m.wholeListWalk = walk;
        world.sky.timeOfDay = 0.75f;
        eye = glm::vec3(8.5f, ground(8.5f, 8.5f) + 1.6f, 8.5f);

        const MobKind grass[] = {MobKind::Sheep, MobKind::Pig, MobKind::Bunny, MobKind::Horse, MobKind::Goat};
        int made = 0;
        // Each call turns the direction by 2.39996 radians, about 137.5 degrees. The counter runs
        // on through the groups, so a later group does not start again at the first one's angles.
        auto a = [&made] { return 2.39996f * static_cast<float>(made++); };
        NpcId herd = NO_NPC;
        const int animals = mix == Mix::Peaceful ? 850 : 150;
        for (int i = 0; i < animals; ++i) {
            // Kinds change every five animals, so a herd is of one kind: numbers 5 to 9 are Pigs
            // and share the id of number 5 as their herd.
            NPC& n = spawn(a(), 4.0f, 55.0f, grass[(i / 5) % 5]);
            if (i % 5 == 0) herd = n.id;
            n.herdId = herd;
            // Alternating genders give each herd of five both of them, without which no pairs
            // could form.
            n.gender = static_cast<NPCGender>(i & 1);
            n.mateCooldown = i % 3 ? 0.0f : 5.0f;  // ready to breed, some a little later
        }
        if (mix == Mix::Mixed) {
            std::vector<NpcId> goblins;
            // Odd numbers are Goblins, so 335 ids are gathered, more than the 30 the feuds take.
            for (int i = 0; i < 670; ++i) {
                NPC& n = spawn(a(), 3.0f, 30.0f, i % 2 ? MobKind::Goblin : MobKind::Skeleton);
                NPCManager::chasePlayer(n, eye);
                // Numbers divisible by 4 are even and so are Skeletons. The Goblins, feud partners
                // among them, keep the huge health and outlast the run.
                n.hp = n.maxHp = i % 4 == 0 ? 3.0f : 1.0e6f;  // a quarter fall to the guards
                if (n.kind == MobKind::Goblin) goblins.push_back(n.id);
            }
            for (int i = 0; i < 80; ++i) {
                // The 80 villagers split three ways: 0 to 29 have a feud, 30 to 69 have none, and
                // 70 to 79 belong to the player.
                const bool feuds = i < 30;
                NPC& v = spawn(a(), 4.0f, 40.0f, MobKind::Human);
                v.state = Wander;
                v.target = v.pos;
                // A quarter get role 1, a quarter role 6 and the rest none; those with a role have
                // the whole schedule set to 1, so the hour makes no difference.
                v.role = i % 4 == 0 ? 1 : i % 4 == 1 ? 6 : 0;
                if (v.role) std::fill(std::begin(v.schedule), std::end(v.schedule), 1);
                if (feuds) {
                    NPC& g = *m.find(goblins[static_cast<size_t>(i)]);
                    // A feud is set on both sides, each naming the other by id.
                    v.feudTarget = g.id;
                    g.feudTarget = v.id;
                } else if (i >= 70) {  // the player's own villagers, who come to help
                    v.isCompanion = true;
                    v.owner = 0;
                    v.persistent = true;
                    v.state = Follow;
                }
            }
            for (int i = 0; i < 100; ++i) {
                const MobKind pets[] = {MobKind::Wolf, MobKind::Cat, MobKind::Horse};
                NPC& c = spawn(a(), 2.0f, 8.0f, pets[i % 3]);
                c.isCompanion = true;
                c.owner = 0;
                c.persistent = true;
                c.state = Follow;
                c.disposition = Neutral;
            }
            m.feudTimer = 59.0f;  // a pairing turn in the run
        } else {
            for (int i = 0; i < 150; ++i) {
                NPC& v = spawn(a(), 4.0f, 45.0f, MobKind::Human);
                v.state = Wander;
                v.target = v.pos;
                if (i % 10 == 0) {
                    // Of the 15 villagers with a role, numbers 0, 20, 40 and so on take 25, eight
                    // in all, and the seven between them take 1.
                    v.role = i % 20 == 0 ? 25 : 1;  // watchmen and herders
                    std::fill(std::begin(v.schedule), std::end(v.schedule), 1);
                }
            }
        }
        // Notices raised while the crowd was placed are delivered now, so the first tick starts
        // with none waiting.
        m.deliverNotices();
    }

    // 300 ticks; now and then a few leave and newcomers join the herds
    // between ticks. Returns what every NPC was after every tick.
    std::vector<std::vector<Seen>> run() {
        std::vector<std::vector<Seen>> ticks;
        for (int t = 0; t < TICKS; ++t) {
            if (t % 50 == 25) {
                // Happens at ticks 25, 75 and so on to 275. The step of 97 picks places spread
                // over the list, 0, 97, 194 and on, and the remainder is taken from the size after
                // each removal, so the place exists.
                for (int k = 0; k < 6; ++k) m.remove(m.npcs[static_cast<size_t>(k * 97 % m.npcs.size())].id);
                for (int k = 0; k < 6; ++k) spawn(0.7f * static_cast<float>(t + k), 5.0f, 40.0f, MobKind::Sheep);
            }
            // The player is healed before each tick so that the attackers cannot end the fight
            // early.
            player.hp = player.maxHp;
            m.update(NPCManager::TICK_SECONDS, world, eye, glm::vec3(0.0f, 0.0f, 1.0f));
            m.deliverNotices();
            m.particles.clear();
            std::vector<Seen> now;
            now.reserve(m.npcs.size());
            for (const NPC& n : m.npcs) now.push_back(seen(n));
            ticks.push_back(std::move(now));
        }
        // Takes the counting wrapper off the shared steps before the scene it points to is
        // destroyed.
        restoreNpcSteps();
        return ticks;
    }
};

class SceneBothWays : public ::testing::TestWithParam<Mix> {};

TEST_P(SceneBothWays, EveryNpcTheSameAfterEveryTick) {
    std::vector<std::vector<Seen>> walked, indexed;
    int walkIndexed = 0;
    {
        // The walk's scene lives in its own block, so it is gone before the second one sets up the
        // shared steps and seeds again.
        Scene s(GetParam(), true);
        walked = s.run();
        walkIndexed = s.indexedTicks;
    }
    Scene s(GetParam(), false);
    indexed = s.run();
    // These two checks show the runs really took different ways. Without them both could walk the
    // list and agree for nothing; the index must be there in more than 270 of the 300 ticks.
    EXPECT_EQ(walkIndexed, 0) << "the walk asked the index";
    EXPECT_GT(s.indexedTicks, TICKS * 9 / 10) << "the index was seldom there to ask";

    ASSERT_EQ(walked.size(), indexed.size());
    int moved = 0, pregnant = 0;
    for (size_t t = 0; t < walked.size(); ++t) {
        // The sizes are checked first, so the loop below never reads past the shorter list, and a
        // failure names the first tick that differs.
        ASSERT_EQ(walked[t].size(), indexed[t].size()) << "tick " << t;
        for (size_t i = 0; i < walked[t].size(); ++i)
            ASSERT_TRUE(walked[t][i] == indexed[t][i]) << "tick " << t << ", NPC " << walked[t][i].id;
    }
    // The scene exercised what it is for.
    for (const Seen& n : walked.back()) pregnant += n.pregnant;
    // Places in the list shift as NPCs leave and join, so the first and last tick are matched by
    // id. Those who came or went in between have no match and count as not moved.
    for (const Seen& last : walked.back())
        for (const Seen& first : walked.front())
            if (first.id == last.id) {
                moved += std::hypot(first.pos[0] - last.pos[0], first.pos[2] - last.pos[2]) > 1.0f;
                break;
            }
    EXPECT_GE(walked.back().size(), static_cast<size_t>(CROWD) - 40);
    EXPECT_GT(moved, CROWD / 4);
    EXPECT_GT(pregnant, 0);
    if (GetParam() == Mix::Mixed) {
        int deaths = 0;  // the dead are removed each tick: count the ids that left
        // Counts the ticks after which the list is shorter, not the NPCs that died. The planned
        // exchange takes six and adds six, so it does not shrink the list by itself.
        for (size_t t = 1; t < walked.size(); ++t) deaths += walked[t - 1].size() > walked[t].size();
        EXPECT_GT(deaths, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, SceneBothWays, ::testing::Values(Mix::Mixed, Mix::Peaceful),
                         [](const ::testing::TestParamInfo<Mix>& i) {
                             return i.param == Mix::Mixed ? std::string("Mixed") : std::string("Peaceful");
                         });

}  // namespace
