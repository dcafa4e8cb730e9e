// What every meadow builder shares: box counts by stage and pose, the
// dispatch slots, colour rules, no hurt flash, and the shared-builder kinds.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/creature_dispatch.h"

namespace {

struct Meadow {
    const char* name;
    MobKind kind;
    Builder build;
};
// Four tests below walk this table, so a new row is checked for its dispatch slot, its colours,
// its look while hurt and its drawing in the NPC pass. Box counts have their own table. Bird and
// Crow are two rows with one builder.
const Meadow MEADOW[] = {
    {"Horse", MobKind::Horse, &CreatureRenderer::renderHorse},
    {"Sheep", MobKind::Sheep, &CreatureRenderer::renderSheep},
    {"Bunny", MobKind::Bunny, &CreatureRenderer::renderBunny},
    {"Wolf", MobKind::Wolf, &CreatureRenderer::renderWolf},
    {"Pig", MobKind::Pig, &CreatureRenderer::renderPig},
    {"Squirrel", MobKind::Squirrel, &CreatureRenderer::renderSquirrel},
    {"Chipmunk", MobKind::Chipmunk, &CreatureRenderer::renderChipmunk},
    {"Cat", MobKind::Cat, &CreatureRenderer::renderCat},
    {"Bird", MobKind::Bird, &CreatureRenderer::renderBird},
    {"Crow", MobKind::Crow, &CreatureRenderer::renderBird},
};

// A pose beside the stage that changes the box count.
enum class Pose { Rest, EyesShut, Aggressive, Flying };

// The poses switch parts in and out independently of the stage: shut eyes take 2 boxes from Bunny
// and Wolf, a fighting Wolf gains 2, and a flying Bird has 8 fewer than an idle one. The crown of
// stage 3 is an overlay and so is not in these counts.
TEST(MeadowCreatures, BoxCountsByStageAndPose) {
    const struct {
        Builder build;
        const char* name;
        Pose pose;
        size_t stage0, stage1, stage2;
    } cases[] = {
        {&CreatureRenderer::renderHorse, "Horse", Pose::Rest, 34, 35, 40},
        {&CreatureRenderer::renderSheep, "Sheep", Pose::Rest, 25, 28, 35},
        {&CreatureRenderer::renderBunny, "Bunny", Pose::Rest, 26, 27, 30},
        {&CreatureRenderer::renderBunny, "Bunny eyes shut", Pose::EyesShut, 24, 25, 28},
        {&CreatureRenderer::renderWolf, "Wolf", Pose::Rest, 36, 37, 40},
        {&CreatureRenderer::renderWolf, "Wolf fighting", Pose::Aggressive, 38, 39, 42},
        {&CreatureRenderer::renderWolf, "Wolf eyes shut", Pose::EyesShut, 34, 35, 38},
        {&CreatureRenderer::renderPig, "Pig", Pose::Rest, 29, 30, 36},
        {&CreatureRenderer::renderSquirrel, "Squirrel", Pose::Rest, 22, 23, 26},
        {&CreatureRenderer::renderChipmunk, "Chipmunk", Pose::Rest, 25, 26, 29},
        {&CreatureRenderer::renderCat, "Cat", Pose::Rest, 22, 23, 26},
        {&CreatureRenderer::renderBird, "Bird idle", Pose::Rest, 27, 29, 31},
        {&CreatureRenderer::renderBird, "Bird flying", Pose::Flying, 19, 21, 23},
    };
    for (const auto& c : cases) {
        // Stage 3 draws what stage 2 draws; a negative stage draws no accents.
        for (int stage : {-1, 0, 1, 2, 3}) {
            NPC n;
            n.evolutionStage = stage;
            if (c.pose == Pose::EyesShut) n.eyeOpen = 0.0f;
            if (c.pose == Pose::Aggressive) n.state = Fight;
            if (c.pose == Pose::Flying) n.state = Wander;
            const size_t want = stage <= 0 ? c.stage0 : stage == 1 ? c.stage1 : c.stage2;
            EXPECT_EQ(build(c.build, n).size(), want) << c.name << " at stage " << stage;
        }
    }
}

TEST(MeadowCreatures, EachKindHasItsSlotInTheDispatch) {
    NPC n;
    n.evolutionStage = 2;
    n.animPhase = 0.9f;
    for (const Meadow& m : MEADOW) {
        // The entry pairs the builder with the kind of animation argument it expects. Both must
        // match, since a builder given the wrong one would still draw, only with the wrong motion.
        const CreatureBuilderEntry e = creatureBuilder(kindIndex(m.kind));
        ASSERT_NE(e.build, nullptr) << m.name;
        EXPECT_EQ(e.build, m.build) << m.name;
        // Bird and Crow run their own wing beat from the raw phase; the rest take the limb swing.
        const bool bird = m.kind == MobKind::Bird || m.kind == MobKind::Crow;
        EXPECT_EQ(e.anim, bird ? BuilderAnim::Phase : BuilderAnim::LimbSwing) << m.name;
    }
}

TEST(MeadowCreatures, TopFacesCarryTheBoxColourAndColoursAboveOnePassUnclamped) {
    for (const Meadow& m : MEADOW) {
        // The tint and two of the gem channels lie above 1, so a clamp anywhere in the builder
        // would change the expected values.
        NPC n = withTint(1.5f, 1.25f, 2.0f);
        n.evolutionStage = 2;
        n.gemColor[0] = 1.4f, n.gemColor[1] = 0.2f, n.gemColor[2] = 3.0f;
        std::vector<float> batch;
        m.build(batch, n, glm::mat4(1.0f), 0.3f);
        const auto boxes = decodeBoxes(batch);
        ASSERT_FALSE(boxes.empty()) << m.name;
        // The first box of every meadow model is its body in the plain tint.
        expectNear(boxes[0].color, {1.5f, 1.25f, 2.0f}, std::string(m.name) + " body");
        // The first accent (a collar or a stud) carries the plain gem colour.
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const DecodedBox& b) {
            // Exact equality works because the gem colour is expected to arrive without any
            // arithmetic; a shaded accent would not match.
            return b.color == glm::vec3(1.4f, 0.2f, 3.0f);
        })) << m.name;
        for (size_t i = 0; i < boxes.size(); ++i) {
            float top[BOX_TRIANGLE_FLOATS];
            // Each record in the batch is BOX_FLOATS long. Expanded vertices hold six floats,
            // position then colour, so the colour of vertex v starts at v * 6 + 3, for example 15
            // for v = 2. The first six vertices are the two triangles of the top face, and all
            // must share the colour of the first.
            expandBoxTriangles(batch.data() + i * BOX_FLOATS, top);
            for (int v = 0; v < 6; ++v)
                for (int c = 0; c < 3; ++c) ASSERT_EQ(top[v * 6 + 3 + c], top[3 + c]) << m.name << " box " << i;
        }
    }
}

TEST(MeadowCreatures, NoMeadowBuilderFlashesWhileHurt) {
    for (const Meadow& m : MEADOW) {
        NPC calm = withTint(0.5f, 0.6f, 0.7f);
        calm.evolutionStage = 2;
        // The copy has to be taken before the Wolf branch below sets Fight on calm. The hurt Wolf
        // then keeps its default state, and only its hurt timer can bring out the aggressive face.
        NPC hurt = calm;
        hurt.hurtTimer = 0.4f;
        if (m.kind == MobKind::Wolf) {
            // The Wolf shows its aggressive face instead: the same as a fighting Wolf, colours unchanged.
            calm.state = Fight;
        }
        EXPECT_TRUE(sameBatch(rawBatch(m.build, calm, 0.2f), rawBatch(m.build, hurt, 0.2f))) << m.name;
    }
}

TEST(MeadowCreatures, BirdAndCrowWithTheSameFieldsGiveTheSameBatch) {
    // Idle and Wander select the two different Bird models, perched and flying, so both are
    // compared.
    for (int state : {Idle, Wander}) {
        NPC bird = withTint(0.12f, 0.12f, 0.15f);
        bird.kind = MobKind::Bird;
        bird.state = state;
        bird.evolutionStage = 2;
        NPC crow = bird;
        crow.kind = MobKind::Crow;
        EXPECT_TRUE(
            sameBatch(rawBatch(&CreatureRenderer::renderBird, bird, 1.3f), rawBatch(&CreatureRenderer::renderBird, crow, 1.3f)))
            << "state " << state;
    }
}

// The kitten is drawn from its owner's own NPC record, so the Cat builder must not react to the
// owner's kind, state or gender. These are the three fields that differ between the two records;
// pose fields such as crouch and eyeOpen are copied and therefore equal.
TEST(MeadowCreatures, TheKittenIsTheCatBuiltFromTheVillagersRecord) {
    NPC villager = withTint(0.7f, 0.55f, 0.4f);
    villager.kind = MobKind::Human;
    villager.gender = 1;
    villager.state = Wander;
    villager.role = 3;
    villager.petKind = 1;
    villager.hasPet = true;
    villager.crouch = 0.4f, villager.walkPhase = 0.8f, villager.eyeOpen = 0.7f;
    NPC cat = villager;
    cat.kind = MobKind::Cat;
    cat.state = Idle;
    cat.gender = 0;
    EXPECT_TRUE(
        sameBatch(rawBatch(&CreatureRenderer::renderCat, villager, 0.3f), rawBatch(&CreatureRenderer::renderCat, cat, 0.3f)));
    // The caller's smaller matrix only scales the model about the villager's feet.
    const auto full = build(&CreatureRenderer::renderCat, villager, 0.3f);
    // A uniform scale about the origin multiplies centres and sizes alike, so a box centred at
    // height 0.5 must land at 0.16. An offset added outside the matrix would break the first
    // comparison but not the second.
    const auto kitten = build(&CreatureRenderer::renderCat, villager, 0.3f, glm::scale(glm::mat4(1.0f), glm::vec3(0.32f)));
    ASSERT_EQ(kitten.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        expectNear(kitten[i].centre, full[i].centre * 0.32f, "kitten box " + std::to_string(i));
        expectNear(kitten[i].size(), full[i].size() * 0.32f, "kitten box size " + std::to_string(i));
    }
}

TEST(MeadowCreatures, TheNpcPassDrawsEachMeadowKindThroughItsBuilder) {
    for (const Meadow& m : MEADOW) {
        NPC n;
        n.kind = m.kind;
        n.animPhase = 0.6f;
        const bool bird = m.kind == MobKind::Bird || m.kind == MobKind::Crow;
        // The pass turns the phase into the builder's argument: Bird and Crow get the raw 0.6, the
        // others 0.55 sin 0.6, about 0.311.
        expectPassDrawsWith(m.build, n, bird ? 0.6f : 0.55f * std::sin(0.6f));
    }
}

}  // namespace
