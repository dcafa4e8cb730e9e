/*
 * Checks the night horde from nightfall to dawn: the size and strength of its waves, the captain,
 * the limit on live members, where members stand, and their removal. The fixture starts a horde on
 * stone ground, and wave() then forces one wave at a time through MobSpawner::hordeWave, while one
 * scenario lets m.update bring it. The manager's horde fields carry the state from wave to wave,
 * so the order of calls matters. Scenarios clear the list between waves where live members would
 * otherwise add up.
 */
#include <algorithm>
#include <cmath>

#include "spawn_fixture.h"

namespace {

struct Horde : SpawnWorld {
    void SetUp() override {
        // The base goes first, since the surface and the manager used here belong to it.
        SpawnWorld::SetUp();
        surface(B_STONE);
        m.beginNightHorde();
    }
    // Runs the wave step with its timer run out; returns the new members
    // that are not companion animals, in list order.
    std::vector<const NPC*> wave(const glm::vec3& player) {
        const size_t before = m.npcs.size();
        // With the timer at 0 and no time passing, the wave is due at this very call.
        m.hordeTimer = 0.0f;
        MobSpawner::hordeWave(m, 0.0f, world, player);
        // The pointers lead into the manager's list, so callers must be done with them before they
        // add or remove NPCs.
        std::vector<const NPC*> made;
        for (size_t i = before; i < m.npcs.size(); ++i)
            if (npcFromOwner(m.npcs[i].owner) == NO_NPC) made.push_back(&m.npcs[i]);
        return made;
    }
    // Health and damage of an ordinary NPC of the kind at the spot.
    std::pair<float, float> ordinary(MobKind kind, glm::vec3 pos) {
        // A separate manager makes the reference NPC, so the list that wave() points into is left
        // alone.
        NPCManager ref;
        ref.clock = [] { return 0.0; };
        const NPC* n = ref.find(ref.spawnMob(pos, kind, 1, 1, 1));
        return {n->maxHp, n->damage};
    }
};

TEST_P(Horde, WavesGrowInSizeAndStrength) {
    // Eight more each wave up to 60: the seventh brings 56, and the eighth would bring 64 but is
    // held at 60.
    const int sizes[] = {8, 16, 24, 32, 40, 48, 56, 60, 60, 60};
    for (int w = 1; w <= 10; ++w) {
        SCOPED_TRACE(w);
        const auto made = wave(eye());
        EXPECT_EQ(m.hordeWave, w);
        EXPECT_FLOAT_EQ(m.hordeTimer, 45.0f);
        // Strength grows by 0.15 a wave from 1.0, so the fifth has 1.6 and the tenth 2.35.
        const float strength = 1.0f + 0.15f * static_cast<float>(w - 1);
        int members = 0;
        for (const NPC* n : made) {
            // The captain has fixed values of his own and would upset the pattern by place in the
            // list, where each third member is a Goblin.
            if (n->name == "Skeleton Captain") continue;
            const int i = members++;
            EXPECT_TRUE(n->hordeMember);
            EXPECT_EQ(n->state, Chase);
            EXPECT_EQ(n->kind, i % 3 == 2 ? MobKind::Goblin : MobKind::Skeleton);
            const auto [hp, dmg] = ordinary(n->kind, n->pos);
            EXPECT_NEAR(n->maxHp, hp * strength, hp * 1e-5f);
            EXPECT_FLOAT_EQ(n->hp, n->maxHp);
            EXPECT_NEAR(n->damage, dmg * strength, dmg * 1e-5f);
            const glm::vec3 d = n->pos - eye();
            const float r = std::sqrt(d.x * d.x + d.z * d.z);
            EXPECT_GE(r, 8.0f - 1e-3f);
            EXPECT_LE(r, 22.0f);
            EXPECT_FLOAT_EQ(s.local(n->pos).y, TOP + 1.0f);
        }
        EXPECT_EQ(members, sizes[w - 1]);
        m.removeIf([](const NPC&) { return true; });  // keep the live count low
    }
}

TEST_P(Horde, CaptainComesOnceWithTheFifthWave) {
    int captains = 0;
    for (int w = 1; w <= 7; ++w) {
        for (const NPC* n : wave(eye())) {
            if (n->name != "Skeleton Captain") continue;
            ++captains;
            EXPECT_EQ(w, 5);
            EXPECT_EQ(n->kind, MobKind::Skeleton);
            EXPECT_TRUE(n->hordeMember);
            // The two offsets put him 14 blocks from the eye, to the same spot in the plain and
            // the mirrored scene.
            EXPECT_NEAR(n->pos.x - eye().x, -13.9999828f, 1e-3f);
            EXPECT_NEAR(n->pos.z - eye().z, 0.0222956724f, 1e-3f);
            EXPECT_FLOAT_EQ(n->maxHp, 300.0f);
            EXPECT_FLOAT_EQ(n->hp, 300.0f);
            EXPECT_FLOAT_EQ(n->damage, 25.0f);
            EXPECT_EQ(n->tier, 4);
        }
        // The flag stays set after the fifth wave, which is what keeps a second captain away in
        // the sixth and seventh.
        EXPECT_EQ(m.hordeCaptainSpawned, w >= 5);
        m.removeIf([](const NPC& n) { return n.name != "Skeleton Captain"; });
    }
    EXPECT_EQ(captains, 1);
    // Still the captain after its first update.
    m.hordeActive = false;
    // The horde is switched off first so that no new wave mixes in; the update must then leave the
    // captain's tier and damage as they were set.
    m.update(1.0f / 15.0f, world, eye(), DOWN);
    int found = 0;
    for (const NPC& n : m.npcs)
        if (n.name == "Skeleton Captain") {
            ++found;
            EXPECT_EQ(n.tier, 4);
            EXPECT_FLOAT_EQ(n.damage, 25.0f);
        }
    EXPECT_EQ(found, 1);
}

TEST_P(Horde, ManyLiveMembersPutTheWaveOff) {
    for (int i = 0; i < 130; ++i) m.find(add(MobKind::Skeleton, s.pt(2.5f, TOP + 1.0f, 2.5f)))->hordeMember = true;
    m.hordeWave = 2;
    EXPECT_TRUE(wave(eye()).empty());
    // A wave put off does not use up its number: the timer is set to 5 and the count stays at 2,
    // so the next one is the third with 8 * 3 = 24 members.
    EXPECT_EQ(m.hordeWave, 2);
    EXPECT_FLOAT_EQ(m.hordeTimer, 5.0f);
    // Dead members do not count: the wave comes once fewer than 126 live.
    for (int i = 0; i < 5; ++i) m.npcs[i].dead = true;
    EXPECT_EQ(wave(eye()).size(), 24u);
    EXPECT_EQ(m.hordeWave, 3);
}

TEST_P(Horde, WavesComeThroughTheTickWhateverThePopulation) {
    spawningStepsOn();
    for (int i = 0; i < 80; ++i) add(MobKind::Pig, s.pt(2.5f + i % 10, TOP + 1.0f, 2.5f));
    m.spawnTimer = 10.0f;
    // A single tick is enough, because nightfall sets the horde's timer to 0.
    m.update(1.0f / 15.0f, world, eye(), DOWN);
    EXPECT_EQ(m.hordeWave, 1);
    int members = 0;
    for (const NPC& n : m.npcs) members += n.hordeMember && npcFromOwner(n.owner) == NO_NPC;
    EXPECT_EQ(members, 8);
}

TEST_P(Horde, MembersStandOnHighTerrainAndOnlyInLoadedColumns) {
    // A mountain top at 150 over the whole square.
    s.fill(-R, TOP, -R, R, 150, R, B_STONE);
    const glm::vec3 top = s.pt(0.5f, 152.6f, 0.5f);
    // The rock reaches up to 150, so feet stand at 151.
    for (const NPC* n : wave(top)) EXPECT_FLOAT_EQ(s.local(n->pos).y, 151.0f);
    m.removeIf([](const NPC&) { return true; });

    // At the edge of the loaded land most columns around are missing.
    const glm::vec3 edge = s.pt(R - 2.0f, 152.6f, 0.5f);
    size_t made = 0;
    for (int w = 0; w < 3; ++w) {
        for (const NPC* n : wave(edge)) {
            ++made;
            // floor is needed for negative coordinates: a cast alone would turn -0.5 into block 0
            // instead of -1.
            const int bx = static_cast<int>(std::floor(n->pos.x)), bz = static_cast<int>(std::floor(n->pos.z));
            EXPECT_TRUE(world.isColumnLoaded(bx, bz));
            EXPECT_FLOAT_EQ(s.local(n->pos).y, 151.0f);
        }
        m.removeIf([](const NPC&) { return true; });
    }
    // Members may be fewer here than the wave's size, but some must appear, or the checks in the
    // loop would have looked at nothing.
    EXPECT_GT(made, 0u);
}

TEST_P(Horde, DawnTakesEveryMemberAndTheirAnimals) {
    for (int w = 0; w < 3; ++w) wave(eye());
    // Others of the same kinds stay, and so do their animals.
    const NpcId stay1 = add(MobKind::Skeleton, s.pt(1.5f, TOP + 1.0f, 1.5f));
    const NpcId stay2 = add(MobKind::Goblin, s.pt(2.5f, TOP + 1.0f, 1.5f));
    int animals = 0;
    for (NPC& n : m.npcs) {
        if (!n.hordeMember) continue;
        if (NPC* a = m.find(n.animalIndex)) {
            ++animals;
            // The animal carries the mark too, and that mark is what members counts below.
            EXPECT_TRUE(a->hordeMember);
        }
    }
    EXPECT_GT(animals, 0);  // a quarter of the humanoids bring one
    // One member is dead and one both dead and downed; dawn has to take them with the rest.
    m.npcs[0].dead = true;
    m.npcs[1].dead = true;
    m.npcs[1].downed = true;
    const size_t members = static_cast<size_t>(
        std::count_if(m.npcs.begin(), m.npcs.end(), [](const NPC& n) { return n.hordeMember; }));
    EXPECT_EQ(m.endNightHorde(), members);
    EXPECT_FALSE(m.hordeActive);
    // The two NPCs added after the waves are what remains.
    ASSERT_EQ(m.npcs.size(), 2u);
    EXPECT_NE(m.find(stay1), nullptr);
    EXPECT_NE(m.find(stay2), nullptr);
    // A second dawn changes nothing; nightfall restarts the count.
    EXPECT_EQ(m.endNightHorde(), 0u);
    // A leftover count of 9 shows that nightfall really sets it back to 0.
    m.hordeWave = 9;
    m.beginNightHorde();
    EXPECT_TRUE(m.hordeActive);
    EXPECT_EQ(m.hordeWave, 0);
    EXPECT_FLOAT_EQ(m.hordeTimer, 0.0f);
    EXPECT_FLOAT_EQ(m.hordeInterval, 45.0f);
    EXPECT_FALSE(m.hordeCaptainSpawned);
    m.hordeWave = 4;
    m.beginNightHorde();  // already out: left as it is
    EXPECT_EQ(m.hordeWave, 4);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Horde, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "Plain"; });

}  // namespace
