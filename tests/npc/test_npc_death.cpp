/*
 * Every test admits NPCs to the manager, calls killNPC on one of them and checks what the death
 * leaves behind: health and downed state, witnesses' memories and moods, particles, the gene pool
 * and a queued notice. The call does the local work at once, but hooks hear of the death only when
 * deliverNotices runs. The victim stays in the manager's list, marked dead, so it can still be
 * looked up by id afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include "npc_fixture.h"

namespace {

using Death = NpcGame;

// The NPC built here is only the model; the reference returned is to the one the manager holds,
// found through the id that admit gives.
NPC& add(NPCManager& m, MobKind k, glm::vec3 pos, const std::string& tag = "") {
    NPC n;
    n.kind = k;
    n.pos = pos;
    n.groupTag = tag;
    return *m.find(m.admit(n));
}

TEST_F(Death, AnImmortalGetsUpAtOneHealthAndNothingElseHappens) {
    NPC& v = add(m, MobKind::Wolf, {0, 60, 0});
    NPC& w = add(m, MobKind::Human, {2, 60, 0});
    const NpcId vid = v.id, wid = w.id;
    m.find(vid)->immortal = true;
    m.find(vid)->hp = 0.0f;
    // Immortality is settled before anything else in the death. The human two blocks away would
    // otherwise remember the kill, and sparks, a notice and a gene pool entry would follow.
    m.killNPC(*m.find(vid), true);
    const NPC& after = *m.find(vid);
    EXPECT_EQ(after.hp, 1.0f);
    EXPECT_FLOAT_EQ(after.hurtTimer, 0.3f);
    EXPECT_FALSE(after.dead);
    EXPECT_TRUE(m.find(wid)->memories.empty());
    EXPECT_TRUE(m.particles.empty());
    EXPECT_EQ(m.pendingNotices(), 0u);
    EXPECT_TRUE(m.genePool(MobKind::Wolf).empty());
}

TEST_F(Death, HumansAndThePlayersCompanionsAreDowned) {
    struct Row {
        const char* what;
        MobKind kind;
        bool companion;
        int32_t owner;
        bool downed;
        // Bounds of the downed time in seconds; equal values demand exactly that time.
        float lo, hi;
    };
    const Row rows[] = {
        {"villager", MobKind::Human, false, OWNER_NONE, true, 5.0f, 90.0f},
        {"player's wolf", MobKind::Wolf, true, 0, true, 30.0f, 30.0f},
        {"player's villager", MobKind::Human, true, 0, true, 30.0f, 30.0f},
        {"another player's wolf", MobKind::Wolf, true, 1, false, 0.0f, 0.0f},
        {"wild wolf", MobKind::Wolf, false, OWNER_NONE, false, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A villager's downed time varies between 5 and 90 seconds, so each row is repeated to
        // sample the range.
        for (int i = 0; i < 20; ++i) {
            NPC& n = add(m, r.kind, {1.5f, 60, -7.25f});
            n.isCompanion = r.companion;
            n.owner = r.owner;
            m.killNPC(n, false);
            // A downed NPC is dead as well: downed is an extra mark on top of dead, not a state in
            // its place. Owner 0 earns it for a companion, owner 1 does not.
            EXPECT_TRUE(n.dead);
            EXPECT_EQ(n.downed, r.downed);
            if (!r.downed) continue;
            EXPECT_GE(n.downedTimer, r.lo);
            EXPECT_LE(n.downedTimer, r.hi);
            EXPECT_EQ(n.downedPos, n.pos);
        }
    }
}

TEST_F(Death, WitnessesReactByWhoDiedAndWhoKilled) {
    struct Row {
        const char* what;
        MobKind victim;
        std::string victimTag, witnessTag;
        bool byPlayer;
        uint8_t startMood;
        std::string memory;
        uint8_t mood;
        float moodTimer;
        int emote;
        float emoteTimer;
    };
    // Two empty tags do not make a group: the untagged witness treats an untagged victim as a
    // stranger, with mood 4 and not 3. A monster's death cheers only a witness who is not upset,
    // so a starting mood of 4 stays. For the sheep and for a death without the player, the memory
    // is all that remains.
    const Row rows[] = {
        {"death out of the player's fight", MobKind::Human, "", "", false, 0, "Witnessed nearby death of Human", 0, 0,
         0, 0},
        {"player kills a monster", MobKind::Wolf, "", "", true, 0, "Witnessed player kill Wolf", 1, 20, 2, 3},
        {"player kills a monster, witness upset", MobKind::Wolf, "", "", true, 4, "Witnessed player kill Wolf", 4, 0,
         0, 0},
        {"player kills one of the caravan", MobKind::Human, "caravan", "caravan", true, 0,
         "Witnessed player kill Human", 3, 45, 4, 3},
        {"player kills a stranger", MobKind::Human, "caravan", "", true, 0, "Witnessed player kill Human", 4, 60, 3,
         4},
        {"player kills an untagged villager", MobKind::Human, "", "", true, 0, "Witnessed player kill Human", 4, 60, 3,
         4},
        {"player kills a sheep", MobKind::Sheep, "", "", true, 0, "Witnessed player kill Sheep", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Empties the manager, so that nobody left from the previous row can witness this death.
        m.removeIf([](const NPC&) { return true; });
        NPC& victim = add(m, r.victim, {10, 60, 10}, r.victimTag);
        // A hostile human still counts as a villager to the witnesses; being hostile does not turn
        // the kill into that of a monster.
        if (r.victim == MobKind::Human && r.byPlayer) victim.disposition = Hostile;
        const NpcId vid = victim.id;
        const NpcId near = add(m, MobKind::Human, {10, 60, 25}, r.witnessTag).id;  // 15 blocks
        // The range includes its edge: 15 blocks away sees the death, 15.01 does not.
        const NpcId far = add(m, MobKind::Human, {10, 60, 25.01f}, r.witnessTag).id;
        // The wolf and the dead human stand one block from the victim, so only their kind and
        // their state keep them from being witnesses.
        const NpcId wolf = add(m, MobKind::Wolf, {11, 60, 10}).id;
        NPC& dead = add(m, MobKind::Human, {9, 60, 10});
        dead.dead = true;
        const NpcId deadId = dead.id;
        m.find(near)->mood = r.startMood;
        m.killNPC(*m.find(vid), r.byPlayer);

        const NPC& w = *m.find(near);
        ASSERT_EQ(w.memories.size(), 1u);
        EXPECT_EQ(w.memories[0], r.memory);
        EXPECT_EQ(w.mood, r.mood);
        EXPECT_FLOAT_EQ(w.moodTimer, r.moodTimer);
        EXPECT_EQ(w.emote, r.emote);
        EXPECT_FLOAT_EQ(w.emoteTimer, r.emoteTimer);
        for (NpcId other : {far, wolf, deadId}) EXPECT_TRUE(m.find(other)->memories.empty());
        EXPECT_TRUE(m.find(vid)->memories.empty()) << "the victim is no witness";
    }
}

TEST_F(Death, SixteenSparksInTheVictimsTint) {
    NPC& v = add(m, MobKind::Goblin, {-3.5f, 70, 4});
    v.tint[0] = 0.2f;
    v.tint[1] = 0.7f;
    v.tint[2] = 0.1f;
    m.killNPC(v, true);
    ASSERT_EQ(m.particles.size(), 16u);
    for (const NPCManager::NPCParticle& p : m.particles) {
        EXPECT_EQ(p.kind, 0);
        // The sparks start one block above the victim's position, at 71 for a victim at 70.
        EXPECT_EQ(p.pos, glm::vec3(-3.5f, 71, 4));
        EXPECT_EQ(p.r, 0.2f);
        EXPECT_EQ(p.g, 0.7f);
        EXPECT_EQ(p.b, 0.1f);
        EXPECT_EQ(p.life, p.maxLife);
        EXPECT_GE(p.life, 0.5f);
        EXPECT_LT(p.life, 1.0f);
        EXPECT_GE(p.size, 0.08f);
        EXPECT_LT(p.size, 0.18f);
        const float speed = glm::length(p.vel);
        // The small slack covers rounding in the length of the velocity; the other ranges are
        // checked without any.
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LT(speed, 7.0f + 1e-4f);
    }
}

TEST_F(Death, FitnessGrowsAndIsRecordedAndTheModsHearOfItAsIndexMinusOne) {
    for (bool byPlayer : {true, false}) {
        SCOPED_TRACE(byPlayer);
        // Both passes use the same manager, so the first victim's genome has to go before the pool
        // is counted again.
        m.genePool(MobKind::Skeleton).members.clear();
        NPC& v = add(m, MobKind::Skeleton, {4, 65, -9});
        v.level = 3;
        v.genome.fitness = 1.0f;
        std::vector<NpcNotice> heard;
        std::vector<std::unordered_map<std::string, std::string>> vars;
        // The hooks write into this pass's own vectors; the next pass installs new hooks before
        // its kill.
        g_npcHooks.modKilled = [&](const NpcNotice& n) { heard.push_back(n); };
        g_npcHooks.scriptEvent = [&](const std::string& e, const std::unordered_map<std::string, std::string>& v2) {
            EXPECT_EQ(e, "npcDeath");
            vars.push_back(v2);
        };
        m.killNPC(v, byPlayer);
        // At level 3 the death adds 6, and 5 more if the player was not the killer: 7 in the first
        // pass, 12 in the second.
        const float want = 1.0f + 6.0f + (byPlayer ? 0.0f : 5.0f);
        EXPECT_EQ(v.genome.fitness, want);
        ASSERT_EQ(m.genePool(MobKind::Skeleton).size(), 1u);
        EXPECT_EQ(m.genePool(MobKind::Skeleton).members[0].fitness, want);
        // The notice only waits in the queue at this point; both vectors fill during the delivery
        // that follows.
        ASSERT_EQ(m.pendingNotices(), 1u);
        m.deliverNotices();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].what, NpcNotice::Killed);
        EXPECT_EQ(heard[0].id, NO_NPC);
        EXPECT_EQ(heard[0].index, -1);
        EXPECT_EQ(heard[0].x, 4.0f);
        EXPECT_EQ(heard[0].y, 65.0f);
        EXPECT_EQ(heard[0].z, -9.0f);
        EXPECT_EQ(heard[0].kind, kindIndex(MobKind::Skeleton));
        EXPECT_EQ(heard[0].hp, 0.0f);
        ASSERT_EQ(vars.size(), 1u);
        EXPECT_EQ(vars[0].at("ev_index"), "-1");
        // Scripts get numbers as text, and floats carry the six decimals that std::to_string
        // writes.
        EXPECT_EQ(vars[0].at("ev_x"), "4.000000");
        EXPECT_EQ(vars[0].at("ev_z"), "-9.000000");
        EXPECT_EQ(vars[0].at("ev_kind"), "9");
        EXPECT_EQ(m.find(v.id)->dead, true) << "left in the list for the tick to remove";
    }
}

}  // namespace
