// What the giants and bosses share: box counts by stage, dispatch slots, the
// kinds that share a builder, and the NPC pass drawing each kind at its scale.
#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_dispatch.h"

namespace {

TEST(GiantCreatures, BoxCountsByStage) {
    const struct {
        const char* name;
        Builder build;
        size_t boxes[4];  // stages 0 to 3
    } cases[] = {
        {"snowman", &CreatureRenderer::renderSnowman, {15, 16, 20, 20}},
        {"shark", &CreatureRenderer::renderShark, {18, 19, 22, 22}},
        {"dragon", &CreatureRenderer::renderDragon, {79, 82, 85, 85}},
        {"fire golem", &CreatureRenderer::renderFireGolem, {34, 34, 34, 34}},
    };
    for (const auto& c : cases)
        for (int stage = 0; stage < 4; ++stage)
            for (float hurt : {0.0f, 0.4f})
                for (float anim : {-1.0f, 0.0f, 0.7f}) {
                    NPC n;
                    n.evolutionStage = stage;
                    n.hurtTimer = hurt;
                    n.walkPhase = anim;
                    EXPECT_EQ(build(c.build, n, anim).size(), c.boxes[stage]) << c.name << " stage " << stage;
                }
}

TEST(GiantCreatures, EachKindHasItsSlotInTheDispatch) {
    const struct {
        MobKind kind;
        Builder build;
        BuilderAnim anim;
    } cases[] = {
        {MobKind::Snowman, &CreatureRenderer::renderSnowman, BuilderAnim::LimbSwing},
        {MobKind::StoneGolem, &CreatureRenderer::renderSnowman, BuilderAnim::LimbSwing},
        {MobKind::SandColossus, &CreatureRenderer::renderSnowman, BuilderAnim::LimbSwing},
        {MobKind::AncientTreant, &CreatureRenderer::renderSnowman, BuilderAnim::LimbSwing},
        {MobKind::Shark, &CreatureRenderer::renderShark, BuilderAnim::LimbSwing},
        {MobKind::Kraken, &CreatureRenderer::renderShark, BuilderAnim::LimbSwing},
        {MobKind::SeaSerpent, &CreatureRenderer::renderShark, BuilderAnim::LimbSwing},
        {MobKind::Dragon, &CreatureRenderer::renderDragon, BuilderAnim::Phase},
        {MobKind::FrostWyrm, &CreatureRenderer::renderDragon, BuilderAnim::Phase},
        {MobKind::FireGolem, &CreatureRenderer::renderFireGolem, BuilderAnim::LimbSwing},
    };
    for (const auto& c : cases) {
        const CreatureBuilderEntry e = creatureBuilder(kindIndex(c.kind));
        EXPECT_EQ(e.build, c.build) << kindIndex(c.kind);
        EXPECT_EQ(e.anim, c.anim) << kindIndex(c.kind);
    }
}

// Kinds of one family differ only by tint and scale: the builder itself gives
// the same boxes for the same fields whatever the kind, and the shark family
// whatever its argument.
TEST(GiantCreatures, FamiliesShareOneBody) {
    const struct {
        const char* name;
        std::vector<MobKind> kinds;
        bool ignoresAnim;
    } families[] = {
        {"snowman", {MobKind::Snowman, MobKind::StoneGolem, MobKind::SandColossus, MobKind::AncientTreant}, false},
        {"shark", {MobKind::Shark, MobKind::Kraken, MobKind::SeaSerpent}, true},
        {"dragon", {MobKind::Dragon, MobKind::FrostWyrm}, false},
    };
    for (const auto& f : families)
        for (int stage : {0, 2})
            for (float hurt : {0.0f, 0.2f}) {
                NPC ref = withTint(0.6f, 0.55f, 0.4f);
                ref.kind = f.kinds.front();
                ref.evolutionStage = stage;
                ref.hurtTimer = hurt;
                ref.walkPhase = 0.9f;
                ref.gemColor[0] = 0.2f, ref.gemColor[1] = 0.9f, ref.gemColor[2] = 0.6f;
                const Builder b = creatureBuilder(kindIndex(ref.kind)).build;
                ASSERT_NE(b, nullptr) << f.name;
                const std::vector<float> want = rawBatch(b, ref, 0.4f);
                for (MobKind k : f.kinds) {
                    NPC n = ref;
                    n.kind = k;
                    EXPECT_TRUE(sameBatch(rawBatch(creatureBuilder(kindIndex(k)).build, n, 0.4f), want))
                        << f.name << " as kind " << kindIndex(k);
                    if (f.ignoresAnim) {
                        for (float anim : {-3.0f, 0.0f, 1.0f, 7.5f})
                            EXPECT_TRUE(sameBatch(rawBatch(b, n, anim), want)) << f.name << " anim " << anim;
                    }
                }
            }
}

// The pass hands each kind's builder its own argument at its own DESC scale:
// the raw phase to the dragons, the limb swing to the others (the sharks ignore it).
TEST(GiantCreatures, TheNpcPassDrawsEachKindAtItsScale) {
    const struct {
        MobKind kind;
        bool phase;
    } cases[] = {{MobKind::Snowman, false},       {MobKind::StoneGolem, false}, {MobKind::SandColossus, false},
                 {MobKind::AncientTreant, false}, {MobKind::Shark, false},      {MobKind::Kraken, false},
                 {MobKind::SeaSerpent, false},    {MobKind::Dragon, true},      {MobKind::FrostWyrm, true},
                 {MobKind::FireGolem, false}};
    for (const auto& c : cases) {
        NPC n;
        n.kind = c.kind;
        n.animPhase = 0.6f;
        n.walkPhase = 0.3f;
        expectPassDrawsWith(creatureBuilder(kindIndex(c.kind)).build, n, c.phase ? 0.6f : 0.55f * std::sin(0.6f));
    }
    // A Sand Colossus is a snowman four times a Snowman's size.
    NPCManager m;
    CreatureRenderer draw{m};
    NPC colossus;
    colossus.kind = MobKind::SandColossus;
    colossus.gender = 1;
    m.admit(colossus);
    std::vector<float> batch;
    draw.buildRenderBatch(batch);
    const auto b = decodeBoxes(batch);
    ASSERT_EQ(b.size(), 15u);
    expectNear(b[0].size(), 4.0f * glm::vec3(0.35f, 0.32f, 0.35f), "bottom block of the colossus", 1e-4f);
}

}  // namespace
