#pragma once
// What every member of a creature family is checked for: box counts by stage,
// its dispatch slot and what the NPC pass hands it, the gem collar, and the
// fields its builder never reads.
#include <functional>
#include <vector>

#include "builder_check.h"
#include "render/creatures/creature_dispatch.h"

struct FamilyMember {
    const char* name;
    MobKind kind;
    Builder build;
    BuilderAnim anim;
    size_t stage0, stage1, stage2;  // boxes at stages 0, 1 and 2; stage 3 draws what 2 draws
};

inline void expectBoxCountsByStage(const std::vector<FamilyMember>& family) {
    for (const FamilyMember& w : family)
        for (int stage : {0, 1, 2, 3}) {
            NPC n;
            n.kind = w.kind;
            n.evolutionStage = stage;
            const size_t want = stage == 0 ? w.stage0 : stage == 1 ? w.stage1 : w.stage2;
            EXPECT_EQ(build(w.build, n, 0.4f).size(), want) << w.name << " stage " << stage;
        }
}

// The kind's slot holds its builder and says what it takes; the pass draws the
// kind through it, handing over the raw phase or the limb swing.
inline void expectSlotsAndPass(const std::vector<FamilyMember>& family) {
    for (const FamilyMember& w : family) {
        const CreatureBuilderEntry e = creatureBuilder(static_cast<int>(w.kind));
        EXPECT_EQ(e.build, w.build) << w.name;
        EXPECT_EQ(e.anim, w.anim) << w.name;
        NPC n;
        n.kind = w.kind;
        n.animPhase = 2.0f;
        expectPassDrawsWith(w.build, n, w.anim == BuilderAnim::Phase ? 2.0f : 0.55f * std::sin(2.0f));
    }
}

struct CollarAt {
    Builder build;
    size_t at;  // its place in the batch at stage 1
    glm::vec3 centre, size;
};
// The collar hangs on M in the gem colour, whatever the clocks do.
inline void expectCollars(const std::vector<CollarAt>& cases) {
    for (const CollarAt& c : cases) {
        NPC n;
        n.evolutionStage = 1;
        n.walkPhase = 0.8f, n.tailPhase = 0.5f;
        n.gemColor[0] = 0.2f, n.gemColor[1] = 0.9f, n.gemColor[2] = 0.4f;
        const auto b = build(c.build, n, 0.7f);
        ASSERT_GT(b.size(), c.at);
        expectNear(b[c.at].centre, c.centre, "collar centre");
        expectNear(b[c.at].size(), c.size, "collar size");
        expectNear(b[c.at].color, {0.2f, 0.9f, 0.4f}, "collar colour");
    }
}

// Each change leaves every member's batch as it was.
inline void expectIgnored(const std::vector<FamilyMember>& family,
                          const std::vector<std::function<void(NPC&)>>& changes) {
    for (const FamilyMember& w : family) {
        NPC base;
        base.kind = w.kind;
        base.evolutionStage = 2;
        base.walkPhase = 0.7f, base.tailPhase = 0.4f, base.idleClock = 0.3f;
        base.state = Wander;
        const auto ref = rawBatch(w.build, base, 0.3f);
        for (size_t i = 0; i < changes.size(); ++i) {
            NPC n = base;
            changes[i](n);
            EXPECT_TRUE(sameBatch(rawBatch(w.build, n, 0.3f), ref)) << w.name << " change " << i;
        }
    }
}
