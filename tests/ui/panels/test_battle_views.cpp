// The inset views without GL: move particles and body animations, the
// preview's camera and copy, and the companion picker's lists and layout.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/hud/hud_probe.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc/mob_desc.h"
#include "npc/npc.h"
#include "render/torch_flames.h"
#include "ui/panels/animal_preview.h"
#include "ui/panels/battle_move_vfx.h"
#include "ui/panels/companion_picker.h"

namespace {

// Floats per vertex in the particle buffer: the position is in the first three, and the glow
// checked below is in the last, at offset 6.
constexpr int VTX = 7;

// Builds one move's particles into a fresh buffer and counts the vertices. The remainder check
// catches a vertex written with too few or too many floats, which the division would otherwise
// hide.
size_t vertices(PetPower move, float t, float T = 1.3f) {
    std::vector<float> b;
    buildBattleMoveVfx(b, move, t, T, glm::vec3(0.2f, 0.4f, -0.3f), glm::mat4(1.0f));
    EXPECT_EQ(b.size() % VTX, 0u);
    return b.size() / VTX;
}

}  // namespace

TEST(BattleMoveVfx, VertexCountsPerMove) {
    // Squares are six vertices, raw triangles three.
    struct Case {
        PetPower move;
        // The share of the move still to run: 1 as it starts, 0 when it is over.
        float t;
        size_t want;
    } cases[] = {
        {PP_GROWL, 1.0f, 6 * (20 + 5)},
        {PP_SING, 0.3f, 6 * (20 + 5)},
        {PP_TORNADO, 1.0f, 3 * 9 * 16 + 6 * 16 + 6 * 12},
        {PP_LIGHTNING, 1.0f, 6 * (8 + 8 + 4) + 6},
        {PP_WHIRLPOOL, 1.0f, 6 * (6 * 18 + 8)},
        {PP_FROSTBITE, 1.0f, 6 * (12 + 12 + 16)},
        {PP_INFERNO, 1.0f, 6 * (20 + 20 + 12)},
        {PP_EARTHSHTR, 1.0f, 6 * (6 * 8) + 6 * 8},
        {PP_SHADOW, 1.0f, 6 * (8 * 6 + 2)},
        {PP_SONICBOOM, 1.0f, 6 * 5 * 48},
        {PP_SONICBOOM, 0.2f, 6 * 3 * 48},  // rings whose delay has not come are skipped
        {PP_SONICBOOM, 0.0f, 0},
        {PP_TACKLE, 1.0f, 0},
        {PP_POUNCE, 1.0f, 0},
        {PP_DODGE, 1.0f, 0},
        {PP_NONE, 1.0f, 0},
        {static_cast<PetPower>(77), 1.0f, 0},
    };
    // The counts are sums of each effect's parts. SONICBOOM at t 1 has 5 rings of 48 squares, 1440
    // vertices; at t 0.2 only 3 rings are drawn, 864. The last case casts a value outside the
    // named moves and must build nothing.
    for (const Case& c : cases) EXPECT_EQ(vertices(c.move, c.t), c.want) << petPowerName(c.move) << " t " << c.t;
}

TEST(BattleMoveVfx, GrowlRingExpandsAroundTheCentreAsTheMoveRunsOut) {
    // Off the origin on all three axes, so a ring that ignored its centre would fail.
    const glm::vec3 C(0.2f, 0.4f, -0.3f);
    for (float t : {1.0f, 0.5f}) {
        std::vector<float> b;
        buildBattleMoveVfx(b, PP_GROWL, t, 0.7f, C, glm::mat4(1.0f));
        // The ring is the first 20 squares of the buffer; the 5 squares that follow it are not
        // measured here, so the ring must stay first.
        for (int sq = 0; sq < 20; ++sq) {
            glm::vec3 mid(0.0f);
            // A square is two triangles sharing a diagonal, so two opposite corners are counted
            // twice. They balance each other, and the mean of the six vertices is still the
            // square's centre.
            for (int v = 0; v < 6; ++v) mid += glm::vec3(b[(sq * 6 + v) * VTX], b[(sq * 6 + v) * VTX + 1], b[(sq * 6 + v) * VTX + 2]);
            mid /= 6.0f;
            const glm::vec3 d = mid - C;
            // The radius grows as t falls: 0.1 at t 1, and 0.1 + 1.4 * 0.5 = 0.8 at t 0.5.
            EXPECT_NEAR(std::hypot(d.x, d.z), 0.1f + 1.4f * (1.0f - t), 1e-4f);
            // The ring hangs above the centre by the 0.7 passed as the fourth argument.
            EXPECT_NEAR(d.y, 0.7f, 1e-4f);
            EXPECT_NEAR(b[sq * 6 * VTX + 6], 0.6f * t, 1e-6f);  // the glow fades with t
        }
    }
}

TEST(BattleMoveVfx, AMoveWithoutParticlesDrawsNothing) {
    int draws = 0;
    // Takes the place of the real flush and counts the calls, so no GL is needed. It captures a
    // local by reference and is cleared before the test returns.
    g_flushProjVerts = [&](std::vector<float>&, const glm::mat4&) { ++draws; };
    drawBattleMoveVfx(PP_TACKLE, 1.0f, 0.0f, glm::vec3(0.0f), glm::mat4(1.0f), glm::mat4(1.0f));
    // SONICBOOM has particles, but at t 0 none of its rings has begun, so the empty buffer must
    // not be flushed either.
    drawBattleMoveVfx(PP_SONICBOOM, 0.0f, 0.0f, glm::vec3(0.0f), glm::mat4(1.0f), glm::mat4(1.0f));
    g_flushProjVerts = nullptr;
    EXPECT_EQ(draws, 0);
}

TEST(BattleMoveBody, TheViewsCopyMovesAndTheLiveNpcNever) {
    struct Case {
        PetPower move;
        // A member pointer names the one phase the move drives, so a single loop can check them
        // all.
        float NPC::*field;
        float delta;  // at t = 0.5
    } cases[] = {
        {PP_TACKLE, &NPC::animPhase, 1.8f * std::sin(6.0f)},
        {PP_HEADBUTT, &NPC::animPhase, 1.8f * std::sin(6.0f)},
        {PP_POUNCE, &NPC::animPhase, 3.14159f * 0.5f},
        {PP_GROWL, &NPC::idleClock, 0.75f},
        {PP_TAILSWIPE, &NPC::tailPhase, 4.0f},
        {PP_SONICBOOM, &NPC::tailPhase, 2.0f * std::sin(9.0f)},
        {PP_LIGHTNING, &NPC::animPhase, 1.2f * std::sin(15.0f)},
        {PP_WHIRLPOOL, &NPC::walkPhase, 3.0f},
        {PP_FROSTBITE, &NPC::walkPhase, 2.0f},
        {PP_INFERNO, &NPC::animPhase, 1.5f * std::sin(7.5f)},
    };
    for (const Case& c : cases) {
        NPC live;
        live.kind = MobKind::Wolf;
        live.pos = glm::vec3(40.0f, 70.0f, -8.0f);
        // Four different starting values, so a move that wrote to the wrong phase, or replaced the
        // phase instead of adding to it, would show.
        live.animPhase = 0.3f, live.idleClock = 0.4f, live.tailPhase = 0.5f, live.walkPhase = 0.6f;
        live.battleMovePower = c.move;
        // Half of the show time is left, which gives the t = 0.5 the deltas are worked out for.
        live.statusTimerB = 0.5f * BATTLE_MOVE_SHOW_SECONDS;
        const NPC before = live;
        const NPC copy = previewCopy(live, 0.0f);
        // The delta is added to the live phase: POUNCE adds 3.14159 * 0.5, so animPhase goes from
        // 0.3 to about 1.871.
        EXPECT_NEAR(copy.*c.field, before.*c.field + c.delta, 1e-5f) << petPowerName(c.move);
        // The copy is moved to the origin, where the preview camera looks; the live NPC keeps its
        // place in the world.
        EXPECT_EQ(copy.pos, glm::vec3(0.0f));
        for (float NPC::*f : {&NPC::animPhase, &NPC::idleClock, &NPC::tailPhase, &NPC::walkPhase})
            EXPECT_EQ(live.*f, before.*f) << petPowerName(c.move);
        EXPECT_EQ(live.pos, before.pos);
    }
    // The others leave every phase alone; a spent timer shows no move.
    NPC live;
    // The timer is running here, so it is the move itself that leaves animPhase unchanged.
    live.battleMovePower = PP_DODGE;
    live.statusTimerB = 0.3f;
    EXPECT_EQ(previewCopy(live, 0.0f).animPhase, live.animPhase);
    // The reverse case: TACKLE does drive animPhase, but with no time left the copy must match the
    // live NPC.
    live.battleMovePower = PP_TACKLE;
    live.statusTimerB = 0.0f;
    EXPECT_EQ(previewCopy(live, 0.0f).animPhase, live.animPhase);
}

TEST(AnimalPreview, FlashReddensTheCopyOnly) {
    NPC live;
    live.tint[0] = 0.7f;
    const NPC copy = previewCopy(live, 0.5f);
    // The flash lifts the red tint from 0.7 to 1.0 and is handed on as the copy's hurtTimer; with
    // no flash the hurtTimer is 0.
    EXPECT_FLOAT_EQ(copy.tint[0], 1.0f);
    EXPECT_FLOAT_EQ(copy.hurtTimer, 0.5f);
    EXPECT_FLOAT_EQ(live.tint[0], 0.7f);
    EXPECT_FLOAT_EQ(previewCopy(live, 0.0f).hurtTimer, 0.0f);
}

TEST(AnimalPreview, CameraCirclesAtADistanceGrowingWithSize) {
    for (MobKind k : {MobKind::Human, MobKind::Bunny, MobKind::SandColossus}) {
        // The creature's size in the world, its scale times its height; the camera's distance and
        // height are both measured from it.
        const float S = mobDesc(k).scale * mobDesc(k).height;
        for (float orbit : {0.0f, 1.0f, 4.0f})
            for (float offset : {0.0f, 3.14159f}) {
                const PreviewCamera c = previewCamera(k, 222, 202, orbit, offset);
                // The camera's slow bob, an angle that swings between -0.15 and 0.15 as the orbit
                // advances.
                const float b = 0.15f * std::sin(offset + 0.4f * orbit);
                EXPECT_FLOAT_EQ(c.size, S);
                // Only the part of the distance lying in the ground plane is compared, hence the
                // cosine. For a creature of size 1 the full distance is 1.2 + 2.8 = 4.
                EXPECT_NEAR(std::hypot(c.eye.x, c.eye.z), (1.2f + 2.8f * S) * std::cos(b), 1e-4f);
                EXPECT_NEAR(c.eye.y, (0.6f + b) * S, 1e-5f);
                // atan2 answers between -pi and pi, so the expected angle is wrapped the same way:
                // orbit 4 with offset 0 becomes 4 - 6.283 = -2.283.
                EXPECT_NEAR(std::atan2(c.eye.x, c.eye.z), std::remainder(orbit + offset, 6.2831853f), 1e-4f);
                // The look-at point, half the creature's height, is in the middle of the view.
                const glm::vec4 mid = c.proj * c.view * glm::vec4(0.0f, 0.5f * S, 0.0f, 1.0f);
                // Dividing by w gives screen coordinates running from -1 to 1, where 0 is the
                // centre.
                EXPECT_NEAR(mid.x / mid.w, 0.0f, 1e-4f);
                EXPECT_NEAR(mid.y / mid.w, 0.0f, 1e-4f);
            }
    }
    // A kind outside the table is framed as a Human.
    EXPECT_FLOAT_EQ(previewSize(static_cast<MobKind>(99)), previewSize(MobKind::Human));
}

// ---- the companion picker

namespace {

// The picker keeps its page, choice, hover and orbit in globals, so they are reset on both sides
// of each test; otherwise one test's page would carry over into the next.
struct Picker : ::testing::Test {
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        g_companionPickScroll = 0;
        // -1 means no candidate; 0 is a real one, the Wolf.
        g_companionPickChosen = g_companionPickHover = -1;
        g_companionPickOrbit = 0.0f;
    }
};

bool sameViewBox(const Box& b, const PmBtn& r) {
    return near(b.x, r.x) && near(b.y, r.y) && near(b.w, r.w) && near(b.h, r.h);
}

}  // namespace

TEST_F(Picker, TheTablesAgree) {
    EXPECT_EQ(COMPANION_CHOICES[0], MobKind::Wolf);
    EXPECT_STREQ(COMPANION_NAMES[21], "Raptor");
    EXPECT_EQ(COMPANION_CHOICES[21], MobKind::Velociraptor);
    EXPECT_STREQ(COMPANION_DESC[25], "Colony soldier. Strength in numbers.");
    for (int i = 0; i < COMPANION_CHOICE_COUNT; ++i) {
        EXPECT_TRUE(validMobKind(static_cast<int>(COMPANION_CHOICES[i])));
        // Allows 8.8 pixels a character within 210, so a name may have 23 characters (202.4) but
        // not 24 (211.2).
        EXPECT_LE(8.8 * std::string(COMPANION_NAMES[i]).size(), 210.0);
    }
}

TEST_F(Picker, EveryDescriptionStaysOnItsCard) {
    for (int scroll = 0; scroll < 8; ++scroll) {
        g_companionPickScroll = scroll;
        // A pointer at -1, -1 lies outside the window, so no card is hovered.
        const CompanionPickerFrame f = buildCompanionPicker(1280, 720, -1, -1);
        for (int k = 0; k < f.layout.cards(); ++k) {
            const PmBtn c = f.layout.card(k);
            std::string words;
            for (const Text& t : textsOf(f.cards[k].glyphs)) {
                EXPECT_GE(t.x, c.x + 2) << t.s;
                EXPECT_LE(t.right(), c.x + c.w - 2) << t.s;
                // A description is wrapped over several lines near the card's top. Joining the
                // pieces with single spaces must give back the table's text, so a word lost or cut
                // in wrapping fails below. Text from 36 pixels down is not part of the
                // description.
                if (t.y < c.y + 36) words += (words.empty() ? "" : " ") + t.s;
            }
            EXPECT_EQ(words, COMPANION_DESC[f.layout.first() + k]);
        }
    }
}

TEST_F(Picker, ScrollIsClampedAndStoredBack) {
    // Pairs of the page set and the page expected: -3 is raised to 0, 12 is lowered to the last
    // page 7, and 4 stays.
    for (auto [set, want] : {std::pair{-3, 0}, std::pair{12, 7}, std::pair{4, 4}}) {
        g_companionPickScroll = set;
        const CompanionPickerFrame f = buildCompanionPicker(1280, 720, -1, -1);
        EXPECT_EQ(g_companionPickScroll, want);
        EXPECT_EQ(f.layout.scroll, want);
        // Pages count from 0 in the code and from 1 on screen, so page 7 reads "8 / 8".
        const std::string page = std::to_string(want + 1) + " / 8";
        EXPECT_NE(findText(textsOf(f.head.glyphs), page), nullptr) << page;
    }
}

TEST_F(Picker, ThePageCounterStandsClearOfConfirmTheCardsAndTheArrows) {
    // A text line is 8 pixels high times its scale. The comparisons are strict, so a text that
    // just touches a button's edge does not overlap it.
    auto overlaps = [](const Text& t, const PmBtn& b) {
        return t.x < b.x + b.w && t.right() > b.x && t.y < b.y + b.h && t.y + 8 * t.scale > b.y;
    };
    // Every page, at the large window and the small; the counter and the
    // button stay within the small window too.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        for (int scroll = 0; scroll < 8; ++scroll) {
            g_companionPickScroll = scroll;
            const CompanionPickerFrame f = buildCompanionPicker(w, h, -1, -1);
            const CompanionPickerLayout& l = f.layout;
            const std::string page = std::to_string(scroll + 1) + " / 8";
            const PmBtn confirm = l.confirm();
            EXPECT_TRUE(confirm.x >= 0 && confirm.y >= 0 && confirm.x + confirm.w <= w && confirm.y + confirm.h <= h);
            const std::vector<Text> texts = textsOf(f.head.glyphs);
            const Text* counter = findText(texts, page);
            // Stops the test here, since the checks below read through the pointer.
            ASSERT_NE(counter, nullptr) << page;
            EXPECT_FALSE(overlaps(*counter, l.confirm())) << page;
            for (int k = 0; k < l.cards(); ++k) EXPECT_FALSE(overlaps(*counter, l.card(k))) << page << " card " << k;
            EXPECT_FALSE(overlaps(*counter, l.leftArrow()) || overlaps(*counter, l.rightArrow())) << page;
            const PmBtn panel{l.ox, l.oy, CompanionPickerLayout::PANEL_W, CompanionPickerLayout::PANEL_H};
            EXPECT_TRUE(counter->x >= panel.x && counter->right() <= panel.x + panel.w && counter->y >= panel.y &&
                        counter->y + 8 * counter->scale <= panel.y + panel.h)
                << page;
            EXPECT_TRUE(counter->y >= 0 && counter->right() <= w) << page << " at " << w;
        }
    }
}

TEST_F(Picker, LastPageShowsFiveCardsNoRightArrowAndAnEmptySixthPlace) {
    g_companionPickScroll = 7;
    const CompanionPickerLayout l = companionPickerLayout(1280, 720, 7);
    // The layout still gives a rectangle for the sixth place, though only five cards exist. The
    // pointer is put inside it to show that an empty place hovers nothing.
    const PmBtn sixth = l.card(5);
    const CompanionPickerFrame f = buildCompanionPicker(1280, 720, sixth.x + 50, sixth.y + 50);
    // Pages advance by a row of three, so page 7 starts at candidate 21 and leaves 21 to 25.
    ASSERT_EQ(f.cards.size(), 5u);
    EXPECT_EQ(g_companionPickHover, -1);
    const std::vector<Text> head = textsOf(f.head.glyphs);
    EXPECT_EQ(findText(head, ">"), nullptr);
    EXPECT_NE(findText(head, "<"), nullptr);
    const char* names[] = {"Raptor", "T-Rex", "Dragon", "Bee", "Ant"};
    for (int k = 0; k < 5; ++k) EXPECT_NE(findText(textsOf(f.cards[k].glyphs), names[k]), nullptr) << names[k];
    // The first page has no "<".
    g_companionPickScroll = 0;
    const CompanionPickerFrame first = buildCompanionPicker(1280, 720, -1, -1);
    EXPECT_EQ(findText(textsOf(first.head.glyphs), "<"), nullptr);
    EXPECT_NE(findText(textsOf(first.head.glyphs), ">"), nullptr);
    EXPECT_EQ(first.cards.size(), 6u);
}

TEST_F(Picker, EveryRectangleDrawnIsTheOneTheLayoutGives) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}})
        for (int scroll = 0; scroll < 8; ++scroll) {
            SCOPED_TRACE(std::to_string(w) + " page " + std::to_string(scroll));
            g_companionPickScroll = scroll;
            // The second card of the page shown, as page s starts at candidate 3 * s: page 2
            // chooses 7. That is why cards[1] is the lit one below.
            g_companionPickChosen = 3 * scroll + 1;
            const CompanionPickerFrame f = buildCompanionPicker(w, h, -1, -1);
            const CompanionPickerLayout& l = f.layout;
            // Must hold before the loop, which indexes f.cards by the layout's count.
            ASSERT_EQ(static_cast<int>(f.cards.size()), l.cards());
            for (int k = 0; k < l.cards(); ++k) {
                const std::vector<Box> b = boxesOf(f.cards[k].rects);
                ASSERT_FALSE(b.empty());
                // The card's background is drawn first, so box 0 must cover exactly the area that
                // takes clicks.
                EXPECT_TRUE(sameViewBox(b[0], l.card(k))) << "card " << k;
                // The card under a point is the one drawn there, and only inside it.
                const PmBtn c = l.card(k);
                // Both corners count as inside, and half a pixel beyond an edge already misses.
                EXPECT_EQ(companionPickerCardAt(l, c.x, c.y), l.first() + k);
                EXPECT_EQ(companionPickerCardAt(l, c.x + c.w, c.y + c.h), l.first() + k);
                EXPECT_EQ(companionPickerCardAt(l, c.x - 0.5f, c.y), -1);
                EXPECT_EQ(companionPickerCardAt(l, c.x, c.y + c.h + 0.5f), -1);
            }
            const std::vector<Box> head = boxesOf(f.head.rects);
            // Counting the arrows as well as matching them catches one that is missing or drawn
            // twice, which the checks inside the loop would let through.
            int arrows = 0;
            for (const Box& b : head) {
                if (sameViewBox(b, l.leftArrow())) {
                    ++arrows;
                    EXPECT_TRUE(l.hasLeft());
                }
                if (sameViewBox(b, l.rightArrow())) {
                    ++arrows;
                    EXPECT_TRUE(l.hasRight());
                }
            }
            EXPECT_EQ(arrows, int(l.hasLeft()) + int(l.hasRight()));
            const std::vector<Box> confirm = boxesOf(f.confirm.rects);
            ASSERT_FALSE(confirm.empty());
            EXPECT_TRUE(sameViewBox(confirm[0], l.confirm()));
            // The chosen card is lit gold.
            const std::vector<Box> chosen = boxesOf(f.cards[1].rects);
            // Box 1 is drawn over the background and carries the highlight colour; only its red
            // part is checked.
            EXPECT_NEAR(chosen[1].r, 0.9f, 1e-5f);
        }
}

TEST_F(Picker, HoverNamesTheCandidateUnderThePointer) {
    g_companionPickScroll = 2;
    const CompanionPickerLayout l = companionPickerLayout(1280, 720, 2);
    // The hover is a candidate's number, not a place on the page: page 2 starts at 6, so card 4 is
    // candidate 10.
    buildCompanionPicker(1280, 720, l.card(4).x + 1, l.card(4).y + 199);
    EXPECT_EQ(g_companionPickHover, 6 + 4);
    buildCompanionPicker(1280, 720, l.card(0).x + 215, l.card(0).y + 10);  // between two cards
    EXPECT_EQ(g_companionPickHover, -1);
}

TEST_F(Picker, OrbitTurnsBySevenTenthsASecond) {
    // Two unequal steps show that the turn adds up by elapsed time: 0.7 * (0.5 + 0.25) = 0.525.
    stepCompanionPicker(0.5f);
    stepCompanionPicker(0.25f);
    EXPECT_NEAR(g_companionPickOrbit, 0.525f, 1e-6f);
}
