/*
 * Kind values beyond the known range must be refused by both spawnMob and admit, with the list,
 * the gene pools and the waiting notices left unchanged.
 */
#include "npc_fixture.h"

namespace {

using NpcKinds = NpcGame;

// Packets and mods may name any byte as a kind.
TEST_F(NpcKinds, AKindOutOfRangeSpawnsNothingAndTouchesNoPool) {
    // One valid spawn first, so that exactly one pool and one notice are expected.
    m.spawnMob(glm::vec3(0.0f), MobKind::Elf, 1, 1, 1);
    const size_t before = m.npcs.size();
    for (int kind : {55, 200, 255}) {
        EXPECT_EQ(m.spawnMob(glm::vec3(1.0f, 64.0f, 1.0f), static_cast<MobKind>(kind), 1, 1, 1), NO_NPC) << kind;
        NPC n;
        n.kind = static_cast<MobKind>(kind);
        EXPECT_EQ(m.admit(n), NO_NPC) << kind;
    }
    EXPECT_EQ(m.npcs.size(), before);
    for (int k = 0; k < MOB_KIND_COUNT; ++k)
        EXPECT_EQ(m.genePools[k].empty(), k != kindIndex(MobKind::Elf)) << k;
    EXPECT_EQ(m.pendingNotices(), 1u);  // only the Elf's
    for (const NPC& n : m.npcs) EXPECT_LT(kindIndex(n.kind), MOB_KIND_COUNT);
}

}  // namespace
