// What the builders of the sea, the shore, the swamps and the jungle share:
// box counts by stage, their dispatch slots, the kinds that share a builder,
// the builders that ignore their argument, and the NPC pass drawing each.
#include "family_check.h"

namespace {

// Keeps one table row per creature kind, runs the shared family checks over it, then tests by hand
// what a row cannot express. A row ties a kind to its builder, the sort of animation value passed
// in, and the box counts at stages 0, 1 and 2. Stage 3 has no column because it must draw the same
// batch as stage 2. Two builders serve two kinds each, so later tests set Fish against Clownfish
// and Velociraptor against TRex. Box order is part of what is tested: a part inserted early shifts
// the index of the boxes after it.
const std::vector<FamilyMember> SEA = {
    {"Sunfish", MobKind::Sunfish, &CreatureRenderer::renderSunfish, BuilderAnim::Phase, 26, 27, 33},
    {"Starfish", MobKind::Starfish, &CreatureRenderer::renderStarfish, BuilderAnim::Phase, 6, 7, 12},
    {"Snail", MobKind::Snail, &CreatureRenderer::renderSnail, BuilderAnim::Phase, 10, 11, 14},
    {"Stingray", MobKind::Stingray, &CreatureRenderer::renderStingray, BuilderAnim::LimbSwing, 28, 29, 32},
    {"MantaRay", MobKind::MantaRay, &CreatureRenderer::renderMantaRay, BuilderAnim::LimbSwing, 23, 24, 28},
    {"Goldfish", MobKind::Goldfish, &CreatureRenderer::renderGoldfish, BuilderAnim::LimbSwing, 21, 22, 26},
    {"Fish", MobKind::Fish, &CreatureRenderer::renderFish, BuilderAnim::LimbSwing, 19, 20, 23},
    {"Clownfish", MobKind::Clownfish, &CreatureRenderer::renderFish, BuilderAnim::LimbSwing, 22, 23, 26},
    {"Beaver", MobKind::Beaver, &CreatureRenderer::renderBeaver, BuilderAnim::LimbSwing, 21, 22, 25},
    {"Kangaroo", MobKind::Kangaroo, &CreatureRenderer::renderKangaroo, BuilderAnim::LimbSwing, 19, 20, 22},
    {"Velociraptor", MobKind::Velociraptor, &CreatureRenderer::renderVelociraptor, BuilderAnim::LimbSwing, 34, 35, 40},
    {"TRex", MobKind::TRex, &CreatureRenderer::renderVelociraptor, BuilderAnim::LimbSwing, 34, 35, 40},
    {"Giraffe", MobKind::Giraffe, &CreatureRenderer::renderGiraffe, BuilderAnim::LimbSwing, 69, 70, 75},
    {"GiantBee", MobKind::GiantBee, &CreatureRenderer::renderGiantBee, BuilderAnim::Phase, 19, 20, 23},
};

TEST(SeaCreatures, BoxCountsByStage) { expectBoxCountsByStage(SEA); }

TEST(SeaCreatures, DispatchSlotsAndTheNpcPass) { expectSlotsAndPass(SEA); }

TEST(SeaCreatures, StageThreeDrawsWhatStageTwoDraws) {
    for (const FamilyMember& w : SEA) {
        NPC n;
        // The kind matters even though the builder is called directly: renderFish adds three boxes
        // for a Clownfish, so without this line that row would be tested as another creature.
        n.kind = w.kind;
        n.evolutionStage = 2;
        const auto two = rawBatch(w.build, n, 0.4f);
        n.evolutionStage = 3;
        EXPECT_TRUE(sameBatch(rawBatch(w.build, n, 0.4f), two)) << w.name;
    }
}

// Each index equals the builder's stage 0 count in SEA, because the collar is the first box
// appended at stage 1. The sunfish has boxes 0 to 25 at stage 0, so its collar is box 26.
// Clownfish and TRex have no entry here since their builders are already listed.
TEST(SeaCreatures, CollarInGemColourFromStageOne) {
    expectCollars({
        {&CreatureRenderer::renderSunfish, 26, {0, 0.18f, 0}, {0.20f, 0.05f, 0.20f}},
        {&CreatureRenderer::renderStarfish, 6, {0, 0.07f, 0}, {0.14f, 0.05f, 0.14f}},
        {&CreatureRenderer::renderSnail, 10, {0, 0.24f, -0.04f}, {0.10f, 0.06f, 0.10f}},
        {&CreatureRenderer::renderStingray, 28, {0, 0.08f, 0.12f}, {0.38f, 0.04f, 0.38f}},
        {&CreatureRenderer::renderMantaRay, 23, {0, 0.18f, 0.04f}, {0.12f, 0.06f, 0.46f}},
        {&CreatureRenderer::renderGoldfish, 21, {0, 0.16f, 0.02f}, {0.04f, 0.06f, 0.14f}},
        {&CreatureRenderer::renderFish, 19, {0, 0.30f, 0.04f}, {0.02f, 0.06f, 0.12f}},
        {&CreatureRenderer::renderBeaver, 21, {0, 0.14f, -0.36f}, {0.18f, 0.04f, 0.22f}},
        {&CreatureRenderer::renderKangaroo, 19, {0, 0.56f, 0.18f}, {0.18f, 0.08f, 0.06f}},
        {&CreatureRenderer::renderVelociraptor, 34, {0, 0.60f, 0}, {0.08f, 0.10f, 0.30f}},
        {&CreatureRenderer::renderGiraffe, 69, {0, 1.22f, 0.10f}, {0.06f, 0.28f, 0.06f}},
        {&CreatureRenderer::renderGiantBee, 19, {0, 0.28f, -0.14f}, {0.26f, 0.14f, 0.26f}},
    });
}

// The giraffe nods only while idle and the fish builder reads the kind; the
// other states, gender and water change nothing.
TEST(SeaCreatures, StateGenderAndWaterChangeNothing) {
    expectIgnored(SEA, {[](NPC& n) { n.state = Fight; }, [](NPC& n) { n.gender = 1; },
                        [](NPC& n) { n.inWater = true; }});
}

TEST(SeaCreatures, SwimmersIgnoreTheirArgument) {
    // SEA marks these four as LimbSwing, yet the value passed in must not reach their boxes, so 0
    // and 2.5 have to give the same batch.
    for (Builder b : {&CreatureRenderer::renderFish, &CreatureRenderer::renderGoldfish, &CreatureRenderer::renderStingray,
                      &CreatureRenderer::renderMantaRay}) {
        NPC n;
        // A non-zero phase and stage 2 make the comparison cover accents and a phase other than
        // the default, not just the plain rest model.
        n.walkPhase = 1.3f;
        n.evolutionStage = 2;
        EXPECT_TRUE(sameBatch(rawBatch(b, n, 0.0f), rawBatch(b, n, 2.5f)));
    }
}

TEST(SeaCreatures, TRexAndVelociraptorGiveIdenticalBatches) {
    NPC raptor = withTint(0.3f, 0.5f, 0.2f);
    raptor.kind = MobKind::Velociraptor;
    raptor.evolutionStage = 2;
    // Non-zero tail, head and alertness values let a difference between the kinds show in the
    // animated parts too, not only in the rest pose.
    raptor.tailPhase = 0.9f, raptor.headTilt = 0.2f, raptor.alertness = 0.5f;
    NPC rex = raptor;
    rex.kind = MobKind::TRex;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderVelociraptor, raptor, -0.3f),
                          rawBatch(&CreatureRenderer::renderVelociraptor, rex, -0.3f)));
}

TEST(SeaCreatures, AClownfishIsAFishWithThreeBands) {
    for (int stage : {0, 2}) {
        NPC fish;
        fish.kind = MobKind::Fish;
        fish.walkPhase = 0.6f;
        fish.evolutionStage = stage;
        NPC clown = fish;
        clown.kind = MobKind::Clownfish;
        const auto f = build(&CreatureRenderer::renderFish, fish), c = build(&CreatureRenderer::renderFish, clown);
        // The loop below reads up to three places past the end of f's range in c, so a wrong size
        // has to stop the test here.
        ASSERT_EQ(c.size(), f.size() + 3);
        // The bands follow the lateral lines (boxes 5 and 6); all else matches.
        for (size_t i = 0; i < f.size(); ++i) {
            // Boxes 0 to 5 keep their index and later ones move up by three: fish box 6 is
            // clownfish box 9, which leaves 6, 7 and 8 for the bands.
            const size_t j = i < 6 ? i : i + 3;
            expectNear(c[j].centre, f[i].centre, "box " + std::to_string(i));
            expectNear(c[j].color, f[i].color, "box " + std::to_string(i));
        }
        const glm::vec3 bands[3] = {{0, 0.105f, 0.12f}, {0, 0.105f, 0}, {0, 0.105f, -0.10f}};
        for (int k = 0; k < 3; ++k) {
            expectNear(c[6 + k].color, {1, 1, 1}, "band colour");
            // Band positions are compared in the frame of box 0, so body sway drops out. Adding
            // (0, 0.10, 0.04) moves the origin from that box's centre to the body frame's own: the
            // first band, expected at z 0.12, lies 0.08 ahead of the centre.
            expectNear(pointIn(c[6 + k].centre, c[0]) + glm::vec3(0, 0.10f, 0.04f), bands[k], "band", 1e-4f);
        }
        // Another kind that reaches the builder gets no bands.
        NPC other = fish;
        // Goldfish normally has its own builder; passing it to renderFish shows that the bands
        // depend on the Clownfish kind and not on being anything other than Fish.
        other.kind = MobKind::Goldfish;
        EXPECT_EQ(build(&CreatureRenderer::renderFish, other).size(), f.size());
    }
}

}  // namespace
