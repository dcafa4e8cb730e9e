// The overlays the NPC pass adds after a body: cart, crown, pet, tag-along
// animal and emote sign, read back from the batch as boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "box_decoder.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_dispatch.h"
#include "render/creatures/npc_overlays.h"

namespace {

// In a full pass the overlay boxes of a lone Human begin at this index, behind its plain body
// without lantern or armour.
constexpr size_t HUMAN_BOXES = 6;

// The yaw is set on the stored NPC after admission, and the reference returned points into m.npcs.
// A further admit may move the elements, so tests that add more NPCs or change one later go
// through m.npcs[i].
NPC& addOverlayNpc(NPCManager& m, MobKind kind, glm::vec3 pos, float yaw = 0.0f) {
    NPC n;
    n.kind = kind;
    n.pos = pos;
    n.gender = 1;  // no male size-up
    EXPECT_NE(m.admit(n), NO_NPC);
    NPC& in = m.npcs.back();
    in.yaw = yaw;
    return in;
}

// Only the overlays are built here, so box 0 is the first overlay box and an empty result means no
// overlay at all. The candidates must be gathered from the current state of the manager before the
// push, which picks the tag-along from them.
std::vector<DecodedBox> overlays(const NPCManager& m, size_t index, const glm::mat4& model = glm::mat4(1.0f)) {
    std::vector<float> batch;
    std::vector<TagAlongCandidate> candidates;
    gatherTagAlongCandidates(m, candidates);
    pushNpcOverlays(batch, m, index, model, candidates);
    return decodeBoxes(batch);
}

// This runs the whole NPC pass, so the boxes of the bodies come first.
std::vector<DecodedBox> overlayPass(NPCManager& m) {
    std::vector<float> batch;
    CreatureRenderer(m).buildRenderBatch(batch);
    return decodeBoxes(batch);
}

bool closeTo(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::distance(a, b) < eps; }

TEST(NpcOverlays, MerchantCartStandsBehindALivingMerchant) {
    NPCManager m;
    const float yaw = 0.7f;
    NPC& merchant = addOverlayNpc(m, MobKind::Human, {10, 64, -3}, yaw);
    merchant.role = 11;
    auto b = overlayPass(m);
    ASSERT_EQ(b.size(), HUMAN_BOXES + 11);
    // Forward is (sin yaw, 0, cos yaw), and the cart stands 2.5 blocks the other way. For yaw 0.7
    // that is about (8.39, 64, -4.91).
    const glm::vec3 cart = glm::vec3(10, 64, -3) - 2.5f * glm::vec3(std::sin(yaw), 0, std::cos(yaw));
    EXPECT_TRUE(closeTo(b[HUMAN_BOXES].centre, cart + glm::vec3(0, 0.55f, 0)));  // the bed
    EXPECT_TRUE(closeTo(b[HUMAN_BOXES].size(), {1.6f, 0.2f, 0.9f}));
    EXPECT_TRUE(closeTo(b[HUMAN_BOXES].color, {0.65f, 0.45f, 0.2f}));
    EXPECT_TRUE(closeTo(b[HUMAN_BOXES + 4].centre, cart + glm::vec3(0, 1.18f, 0)));  // the cover
    // The cart turns with the merchant: its long side follows the yaw.
    const glm::vec3 along = glm::normalize(b[HUMAN_BOXES].ex);
    // The model's x axis turned by the yaw is (cos yaw, 0, -sin yaw). The absolute value accepts a
    // box axis pointing either way along it.
    EXPECT_NEAR(std::fabs(glm::dot(along, glm::vec3(std::cos(yaw), 0, -std::sin(yaw)))), 1.0f, 1e-4f);
    // A dead merchant still draws its six body boxes but loses the cart, and so does a living
    // Human of another role. The flag is reset before the role changes, so each check has one
    // cause.
    m.npcs[0].dead = true;
    EXPECT_EQ(overlayPass(m).size(), HUMAN_BOXES);
    m.npcs[0].dead = false;
    m.npcs[0].role = 3;
    EXPECT_EQ(overlayPass(m).size(), HUMAN_BOXES);
}

TEST(NpcOverlays, StageThreeAddsTheCrownAtTheKindsHeight) {
    NPCManager m;
    NPC& sheep = addOverlayNpc(m, MobKind::Sheep, {0, 0, 0});
    sheep.gemColor[0] = 0.2f, sheep.gemColor[1] = 0.9f, sheep.gemColor[2] = 0.5f;
    sheep.evolutionStage = 2;
    EXPECT_TRUE(overlays(m, 0).empty());
    m.npcs[0].evolutionStage = 3;
    // The crown goes through the model matrix, so heights taken from the descriptor are multiplied
    // by s, and so are the fixed offsets 0.42 and 0.18. The descriptor's own scale does not enter,
    // as the matrix is expected to carry it.
    const float s = 1.7f;  // any model scale
    const auto b = overlays(m, 0, glm::scale(glm::mat4(1.0f), glm::vec3(s)));
    ASSERT_EQ(b.size(), 9u);
    const MobDesc& d = NPCManager::DESC[kindIndex(MobKind::Sheep)];
    EXPECT_TRUE(closeTo(b[0].centre, {0, s * (d.height + 0.42f), 0}));
    EXPECT_TRUE(closeTo(b[0].color, {0.2f, 0.9f, 0.5f}));
    // The second box is the gem colour darkened to 0.85, here (0.17, 0.765, 0.425).
    EXPECT_TRUE(closeTo(b[1].color, 0.85f * glm::vec3(0.2f, 0.9f, 0.5f)));
    EXPECT_TRUE(closeTo(b[5].centre, {0, s * (d.height + 0.18f), 0}));
    EXPECT_TRUE(closeTo(b[8].centre, {0, s * 0.8f * d.height, 0}));
    EXPECT_NEAR(b[8].size().x, s * 0.6f * d.width, 1e-4f);
}

TEST(NpcOverlays, ABeeNearestSuppressesTheTagAlong) {
    NPCManager m;
    addOverlayNpc(m, MobKind::Human, {0, 0, 0});
    addOverlayNpc(m, MobKind::Bee, {1, 0, 0});
    addOverlayNpc(m, MobKind::Sheep, {0, 0, 2});
    // The Bee at distance 1 beats the Sheep at 2. Whether a kind is carried along is decided only
    // after the nearest has been found, so the answer is -1 and not the Sheep.
    EXPECT_EQ(tagAlongAnimal(m, 0), -1);  // no second choice
    m.npcs[1].pos = {0, 0, 2.4f};  // now the Sheep is nearer
    EXPECT_EQ(tagAlongAnimal(m, 0), 2);
    m.npcs[2].dead = true;
    EXPECT_EQ(tagAlongAnimal(m, 0), -1);  // the Bee again
    m.npcs[1].pos = {0, 0, 2.5f};  // 2.5 is out of reach
    EXPECT_EQ(tagAlongAnimal(m, 0), -1);
}

// A crowd on a one-block grid, many equally near: the packed scan of a pass
// picks what the definition picks (the nearest living non-hostile creature
// within 2.5, the first in the list on a tie; none when that one is not
// carried along).
TEST(NpcOverlays, EveryHumanoidOfACrowdGetsTheNearestByDefinition) {
    NPCManager m;
    for (int i = 0; i < 400; ++i) {
        const MobKind k = i % 3 ? MobKind::Human : static_cast<MobKind>((i * 7) % MOB_KIND_COUNT);
        // The grid is 20 wide with one block between neighbours, which gives many equal distances.
        // Each seventh NPC has its z shrunk to 0.9 of the row, for example 0.9 instead of 1 for i
        // = 21, so near ties occur beside exact ones.
        addOverlayNpc(m, k, {static_cast<float>(i % 20), 0, static_cast<float>(i / 20) * (i % 7 ? 1.0f : 0.9f)});
        // Some creatures are dead, so the gathering has to leave them out without shifting the
        // indices it reports for the others.
        m.npcs.back().dead = i % 11 == 0;
    }
    const int carried[] = {1, 3, 4, 7, 12, 13, 15, 16, 17, 18, 22, 24, 25, 26, 27, 28, 31, 33, 34, 35, 36, 37, 38, 39};
    std::vector<TagAlongCandidate> candidates;
    gatherTagAlongCandidates(m, candidates);
    int taken = 0;
    for (size_t i = 0; i < m.npcs.size(); ++i) {
        long want = -1;
        float bestDist = 2.5f;
        for (size_t j = 0; j < m.npcs.size(); ++j) {
            const NPC& o = m.npcs[j];
            const int k = kindIndex(o.kind);
            const bool walker = o.kind == MobKind::Human || o.kind == MobKind::Goblin || o.kind == MobKind::Skeleton;
            if (j == i || o.dead || walker || NPCManager::DESC[k].disposition == 2) continue;
            const float d = glm::length(o.pos - m.npcs[i].pos);
            // The strict comparison does two jobs: an equally near later creature does not replace
            // the earlier one, and a distance of exactly 2.5 is out of reach.
            if (d < bestDist) want = static_cast<long>(j), bestDist = d;
        }
        // This filter has to stay outside the inner loop. Inside it, a carried kind farther away
        // would be chosen in place of a nearer one that is not carried.
        if (want >= 0 && std::find(std::begin(carried), std::end(carried), kindIndex(m.npcs[want].kind)) ==
                             std::end(carried))
            want = -1;
        EXPECT_EQ(tagAlongAnimal(m, i, candidates), want) << "npc " << i;
        taken += want >= 0;
    }
    // If no NPC had a tag-along, the comparisons above would pass with -1 throughout; this makes
    // sure the crowd produces real picks.
    EXPECT_GT(taken, 20);
}

TEST(NpcOverlays, TagAlongCandidates) {
    const struct {
        MobKind kind;
        bool taken;
    } cases[] = {
        {MobKind::Sheep, true},     {MobKind::Cat, true},    {MobKind::Penguin, true}, {MobKind::Seal, true},
        {MobKind::Human, false},    {MobKind::Goblin, false}, {MobKind::Crow, false},  {MobKind::Wolf, false},
        {MobKind::Dragon, false},   {MobKind::Bear, false},
    };
    for (const auto& c : cases) {
        NPCManager m;
        addOverlayNpc(m, MobKind::Elf, {0, 0, 0});
        addOverlayNpc(m, c.kind, {1, 0, 0});
        EXPECT_EQ(tagAlongAnimal(m, 0) == 1, c.taken) << kindIndex(c.kind);
    }
    // The kinds drawn along, by number.
    const int drawn[] = {1, 3, 4, 7, 12, 13, 15, 16, 17, 18, 22, 24, 25, 26, 27, 28, 31, 33, 34, 35, 36, 37, 38, 39};
    for (int k = 0; k < MOB_KIND_COUNT; ++k) {
        NPCManager m;
        addOverlayNpc(m, MobKind::Human, {0, 0, 0});
        addOverlayNpc(m, static_cast<MobKind>(k), {1, 0, 0});
        const bool passive = NPCManager::DESC[k].disposition != 2 && k != 0 && k != 8 && k != 9;
        const bool listed = std::find(std::begin(drawn), std::end(drawn), k) != std::end(drawn);
        // The owner is NPC 0, so an answer of 1 means that the kind under test was picked.
        EXPECT_EQ(tagAlongAnimal(m, 0) == 1, passive && listed) << k;
    }
}

TEST(NpcOverlays, TheTagAlongIsDrawnSmallAtTheLeft) {
    NPCManager m;
    const float yaw = 0.3f;
    addOverlayNpc(m, MobKind::Elf, {0, 0, 0}, yaw);
    addOverlayNpc(m, MobKind::Raccoon, {1, 0, 1});
    std::vector<float> alone;
    CreatureRenderer::renderRaccoon(alone, m.npcs[1], glm::mat4(1.0f), 0.0f);
    const auto b = overlays(m, 0);
    ASSERT_EQ(b.size(), decodeBoxes(alone).size());
    // The animal is drawn beside its owner and not where it stands: 1.1 blocks out, turned 1.1 rad
    // from the facing. For yaw 0.3 the spot is about (1.08, 0, 0.19), though the Raccoon itself is
    // at (1, 0, 1).
    const glm::vec3 spot = 1.1f * glm::vec3(std::sin(yaw + 1.1f), 0, std::cos(yaw + 1.1f));
    // The usual scale of the kind still applies, and 0.55 shrinks it further.
    const float s = 0.55f * NPCManager::DESC[kindIndex(MobKind::Raccoon)].scale;
    const auto full = decodeBoxes(alone);
    EXPECT_NEAR(b[0].size().x, s * full[0].size().x, 1e-4f);
    // Box centres keep their distance from the animal's origin, scaled.
    EXPECT_NEAR(glm::length(b[0].centre - spot), s * glm::length(full[0].centre), 1e-3f);
}

TEST(NpcOverlays, LizardTakesTheOwnersColourMultiplier) {
    NPCManager m;
    NPC& owner = addOverlayNpc(m, MobKind::Goblin, {0, 0, 0});
    owner.hasPet = true;
    owner.petHp = 5.0f;
    owner.petKind = 2;
    owner.colorMul = {0.5f, 0.25f, 1.0f};
    owner.animPhase = 0.4f;
    auto b = overlays(m, 0);
    ASSERT_EQ(b.size(), 7u);
    // Each channel is a fixed base plus a share of the owner's multiplier: 0.1 + 0.2, 0.3 + 0.15
    // and 0.1 + 0.2 give (0.3, 0.45, 0.3). The base keeps the lizard from turning black for a
    // multiplier of zero.
    const glm::vec3 L(0.1f + 0.4f * 0.5f, 0.3f + 0.6f * 0.25f, 0.1f + 0.2f * 1.0f);
    EXPECT_TRUE(closeTo(b[0].color, L));
    EXPECT_TRUE(closeTo(b[1].color, {1.1f * L.r, 0.9f * L.g, L.b}));
    EXPECT_TRUE(closeTo(b[2].color, L));
    for (int leg = 3; leg < 7; ++leg) EXPECT_TRUE(closeTo(b[leg].color, {0.9f * L.r, 0.8f * L.g, 0.9f * L.b})) << leg;
    EXPECT_NEAR(b[0].size().x, 0.28f * 0.55f, 1e-5f);
    // Legs swing with the owner's phase, in opposite pairs.
    const float a = std::sin(1.0f + 0.4f) * 0.18f;
    EXPECT_NEAR(b[3].centre.y - b[4].centre.y, 0.28f * 2 * a, 1e-5f);
    // The lizard keeps 0.85 blocks away at -0.85 rad from the facing, about (-0.64, 0, 0.56). That
    // is the opposite side from the tag-along, which stands at +1.1 rad.
    const glm::vec3 P = 0.85f * glm::vec3(std::sin(-0.85f), 0, std::cos(-0.85f));
    EXPECT_NEAR(b[0].centre.x, P.x, 1e-4f);
    EXPECT_NEAR(b[0].centre.z, P.z, 1e-4f);
    // No pet while its hit points are gone, or for a dead owner.
    m.npcs[0].petHp = 0.0f;
    EXPECT_TRUE(overlays(m, 0).empty());
    // The hit points are restored first, so that only the owner's death can remove the pet.
    m.npcs[0].petHp = 5.0f;
    m.npcs[0].dead = true;
    EXPECT_TRUE(overlays(m, 0).empty());
}

// The sign's board is the first overlay box of an NPC with only an emote.
const DecodedBox& board(const std::vector<DecodedBox>& b) { return b.at(0); }

TEST(NpcOverlays, EmoteSignFacesTheViewer) {
    NPCManager m;
    NPC& n = addOverlayNpc(m, MobKind::Sheep, {4, 10, 4});
    n.emote = 2;
    // The timer must be above zero for the sign to show, but the sign also bounces by 0.1 |sin
    // 4t|. A millionth of a second keeps that far below the tolerance.
    n.emoteTimer = 0.0f + 1e-6f;
    const MobDesc& d = NPCManager::DESC[kindIndex(MobKind::Sheep)];
    const struct {
        // Only the horizontal direction counts: the viewers stand higher than the sheep, yet the
        // sign stays vertical. Straight above there is no horizontal direction, and +z is the
        // fallback.
        glm::vec3 viewer;
        glm::vec3 facing;
    } cases[] = {
        {{4, 40, 4}, {0, 0, 1}},   // straight above: +z
        {{14, 12, 4}, {1, 0, 0}},  // to the +x side
        {{4, 12, -6}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        m.viewerPos = c.viewer;
        const auto b = overlays(m, 0);
        ASSERT_EQ(b.size(), 2u + 9u);  // board, pointer, the sun's nine boxes
        // The sign is placed from the NPC's position and the descriptor's height times scale. The
        // model matrix here is the identity, so the 10 comes from pos and not from the matrix.
        EXPECT_NEAR(board(b).centre.y, 10 + d.height * d.scale + 0.55f, 1e-3f);
        EXPECT_TRUE(closeTo(board(b).size(), {0.32f, 0.28f, 0.06f}));
        // The glyph stands 0.07 in front of the board, toward the viewer.
        const glm::vec3 out = glm::normalize(b[2].centre - board(b).centre);
        EXPECT_TRUE(closeTo(out, c.facing, 1e-3f)) << c.viewer.x << "," << c.viewer.z;
    }
}

TEST(NpcOverlays, EmoteEightsDotsBounceWithTheEmoteTime) {
    NPCManager m;
    NPC& n = addOverlayNpc(m, MobKind::Sheep, {0, 0, 0});
    n.emote = 8;
    // A viewer on the +z side turns the sign to face +z, so the dots spread along world x and can
    // be compared without a rotation.
    m.viewerPos = {0, 0, 10};
    for (float t : {0.3f, 1.1f}) {
        m.npcs[0].emoteTimer = t;
        const auto b = overlays(m, 0);
        ASSERT_EQ(b.size(), 5u);
        const float bob = std::fabs(std::sin(4 * t));
        for (int i = 0; i < 3; ++i) {
            const float y = b[2 + i].centre.y - board(b).centre.y;
            // The dots are measured from the board because the board bounces too. At t = 0.3 it is
            // raised by about 0.093, and the dots, 1.05 rad apart in phase, stand 0.056, 0.047 and
            // 0.009 above its centre.
            EXPECT_NEAR(y, 0.06f * std::fabs(std::sin(4 * t + 1.05f * i)), 1e-4f) << t << " dot " << i;
            EXPECT_NEAR(b[2 + i].centre.x, (i - 1) * 0.1f, 1e-4f);
        }
        EXPECT_NEAR(board(b).centre.y, NPCManager::DESC[kindIndex(MobKind::Sheep)].height *
                                               NPCManager::DESC[kindIndex(MobKind::Sheep)].scale +
                                           0.55f + 0.1f * bob,
                    1e-4f);
    }
    // A kind of emote past the nine glyphs shows the sign alone; time up shows nothing.
    m.npcs[0].emote = 12;
    EXPECT_EQ(overlays(m, 0).size(), 2u);
    m.npcs[0].emoteTimer = 0.0f;
    EXPECT_TRUE(overlays(m, 0).empty());
}

TEST(NpcOverlays, GlyphBoxCounts) {
    // The index is the emote number, and entry 0 is not read because the loop starts at 1. The 2
    // added below stands for the board and its pointer.
    const size_t boxes[10] = {0, 4, 9, 2, 2, 9, 2, 4, 3, 3};
    for (int e = 1; e <= 9; ++e) {
        NPCManager m;
        NPC& n = addOverlayNpc(m, MobKind::Sheep, {0, 0, 0});
        n.emote = e;
        n.emoteTimer = 1.0f;
        EXPECT_EQ(overlays(m, 0).size(), 2 + boxes[e]) << e;
    }
}

}  // namespace
