/*
 * Checks the quest panel from the numbers it emits. Quests are built by hand, drawn into vectors
 * of rectangles and glyphs, and the boxes and texts read back from those are compared by position,
 * size, colour and wording. Some tests call the text, wrapping and height helpers directly, then
 * check that the drawn panel agrees with them. Scrolling goes through the global
 * g_questPanelScroll, a fraction from 0 at the top to 1 at the end, which a press on the track
 * changes and the next draw reads. Coordinates are pixels with y growing upwards.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "quest_panel_fixture.h"
#include "story/quest_progress.h"

namespace {

using QuestPanel = QuestPanelGame;

// Sets only the title, status and steps. The reward keeps QuestDef's defaults, which the layout
// test relies on for its line of 50 coins and 100 XP.
QuestDef questOf(uint8_t status, std::vector<QuestStep> steps = {}) {
    QuestDef q;
    q.title = "Lost Arrows";
    q.status = status;
    q.steps = std::move(steps);
    return q;
}

TEST_F(QuestPanel, LayoutAt1280x720) {
    const QuestPanelLayout l = layout();
    // The 460 by 340 panel is centred in the window: (1280 - 460) / 2 = 410 and (720 - 340) / 2 =
    // 190. The positions below are written out as numbers, so a shift of this corner would fail
    // every one of them; these asserts report that cause first.
    ASSERT_FLOAT_EQ(l.x0, 410);
    ASSERT_FLOAT_EQ(l.y0, 190);
    const Frame f = frameOf(questOf(1, {questStep(QuestStepKind::GoTo)}));
    struct Want {
        const char* what;
        float x, y, w, h, r, g, b, a;
    };
    // Each row is the lower left corner, the size and the colour with alpha. The title bar starts
    // at 502 and is 28 high, so it ends at 530, the panel's top edge of 190 + 340. The step list
    // spans 256 to 466.
    const Want boxes[] = {
        {"frame", 410, 190, 460, 340, 0.05f, 0.06f, 0.10f, 0.97f},
        {"title bar", 410, 502, 460, 28, 0.08f, 0.10f, 0.20f, 1.0f},
        {"gold rule", 410, 502, 460, 2, 0.6f, 0.5f, 0.1f, 1.0f},
        {"close box", 844, 504, 22, 22, 0.5f, 0.1f, 0.1f, 0.9f},
        {"step list", 418, 256, 448, 210, 0.04f, 0.04f, 0.08f, 0.85f},
        {"divider", 414, 230, 452, 1, 0.4f, 0.35f, 0.1f, 0.5f},
        {"ACCEPT", 418, 200, 100, 28, 0.1f, 0.35f, 0.12f, 0.95f},
        {"CLOSE", 780, 200, 80, 28, 0.2f, 0.06f, 0.06f, 0.9f},
    };
    for (const Want& w : boxes) {
        const Box* b = boxAt(f, w.x, w.y, w.w, w.h);
        ASSERT_TRUE(b) << w.what;
        EXPECT_TRUE(near(b->r, w.r) && near(b->g, w.g) && near(b->b, w.b) && near(b->a, w.a)) << w.what;
    }
    struct Label {
        const char* text;
        float x, y, scale;
    };
    // Text positions are lower left corners too, set in from the box they label: ACCEPT's text at
    // (430, 208) lies 12 right of and 8 above its button's corner at (418, 200).
    const Label labels[] = {{"Lost Arrows", 418, 508, 1.1f}, {"X", 850, 508, 1.2f},   {"OFFERED", 750, 508, 1.0f},
                            {"ACCEPT", 430, 208, 1.1f},      {"CLOSE", 790, 208, 1.1f},
                            {"Reward: 50 coins  +100 XP", 424, 238, 1.0f}};
    for (const Label& w : labels) {
        const Text* t = findText(f.texts, w.text);
        ASSERT_TRUE(t) << w.text;
        EXPECT_FLOAT_EQ(t->x, w.x) << w.text;
        EXPECT_FLOAT_EQ(t->y, w.y) << w.text;
        EXPECT_NEAR(t->scale, w.scale, 1e-3) << w.text;
    }
    // The generating strip only while a quest is being asked for.
    EXPECT_FALSE(findText(f.texts, "* AI Scholar generating quest..."));
    // The same kind of quest with the generating flag on. The strip occupies y 484 to 498, between
    // the step list's top at 466 and the title bar at 502.
    const Frame g = frameOf(questOf(1), 0, 0, true);
    EXPECT_TRUE(boxAt(g, 418, 484, 220, 14));
    const Text* pulse = findText(g.texts, "* AI Scholar generating quest...");
    ASSERT_TRUE(pulse);
    EXPECT_NEAR(pulse->b, 0.55f, 1e-3);  // time 0: p = 0.55
    // An untitled quest is "Quest"; the endgame mark only for the story's end.
    QuestDef untitled = questOf(2);
    untitled.title.clear();
    EXPECT_TRUE(findText(frameOf(untitled).texts, "Quest"));
    EXPECT_FALSE(findText(f.texts, "*** ENDGAME QUEST ***"));
    QuestDef sky = questOf(2);
    sky.title = "The Sky Citadel";
    const Text* mark = findText(frameOf(sky).texts, "*** ENDGAME QUEST ***");
    ASSERT_TRUE(mark);
    EXPECT_FLOAT_EQ(mark->x, 560);
    EXPECT_FLOAT_EQ(mark->y, 210);
}

TEST_F(QuestPanel, TheRewardAndTheEndgameMarkStayOffTheButtons) {
    // The biggest reward the game hands out, at the large window and the small.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        // Status 1 shows ACCEPT and status 3 shows TURN IN. The second button is 10 pixels wider,
        // so it leaves less room for the endgame mark beside it.
        for (uint8_t status : {uint8_t(1), uint8_t(3)}) {
            QuestDef q = questOf(status, {questStep(QuestStepKind::GoTo)});
            q.title = "The Sky Citadel";
            q.rewardCoins = 5000;
            q.rewardXp = 10000;
            q.rewardItem = IT_WINGS;
            q.rewardItemCount = 1;
            std::vector<float> rects, glyphs;
            buildQuestPanel(w, h, q, 0, 0, false, 0.0f, rects, glyphs);
            const std::vector<Text> texts = textsOf(glyphs);
            const QuestPanelLayout l = questPanelLayout(w, h);
            // Both strings must be found whole, so shortening the text to make it fit would fail
            // here. At 1280 and scale 1.0 the 54 characters of the reward line take 432 pixels,
            // from 424 to 856, inside the limit of 410 + 456 = 866.
            for (const char* s : {"Reward: 5000 coins  +10000 XP  + Wings of Ascension x1", "*** ENDGAME QUEST ***"}) {
                const Text* t = findText(texts, s);
                ASSERT_TRUE(t) << s;
                for (const PmBtn& b : {status == 1 ? l.accept() : l.turnIn(), l.close()}) {
                    // Two rectangles are apart when one lies wholly left of, right of, above or
                    // below the other. A glyph is 8 pixels high at scale 1, hence 8 * scale for
                    // the text's top edge. Touching edges count as apart.
                    const bool apart = t->right() <= b.x || t->x >= b.x + b.w || t->y >= b.y + b.h ||
                                       t->y + 8 * t->scale <= b.y;
                    EXPECT_TRUE(apart) << s << " over the button at " << b.x << " at " << w;
                }
                EXPECT_LE(t->right(), l.x0 + 456) << s;
                // The step list starts 66 above the panel's bottom, so the text's top edge may
                // reach that line but not cross it.
                EXPECT_TRUE(t->y + 8 * t->scale <= l.y0 + 66 && t->y >= l.y0) << s << ": under the steps, in the panel";
            }
        }
    }
}

// The title shares its row with the status label and the close box, so its room ends where the
// label begins: at 1280 that is from 418 to 750, or 332 pixels.
TEST_F(QuestPanel, ALongScholarTitleStaysClearOfTheStatusAndTheCloseBox) {
    // A scholar's reply names the quest in any length; the game's own titles
    // are short. Each status label, at the large and the small window.
    const std::string longest(120, 'W');
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1280, 720}, Window{960, 540}})
        for (uint8_t status : {uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4)}) {
            QuestDef q = questOf(status);
            q.title = longest;
            std::vector<float> rects, glyphs;
            buildQuestPanel(win.w, win.h, q, 0, 0, false, 0.0f, rects, glyphs);
            const std::vector<Text> texts = textsOf(glyphs);
            const QuestPanelLayout l = questPanelLayout(win.w, win.h);
            const Text* title = nullptr;
            const Text* label = findText(texts, questStatusLabel(status).text);
            // The title is looked up by its place, 8 right of and 318 above the panel's corner,
            // because the drawn string may be shorter than the quest's and a search by the full
            // text would miss it.
            for (const Text& t : texts)
                if (near(t.x, l.x0 + 8) && near(t.y, l.y0 + 318)) title = &t;
            ASSERT_TRUE(title && label) << win.w << " status " << int(status);
            // Guards the other direction: a title cut to almost nothing would pass the overlap
            // checks. At scale 1.1 a glyph is 8.8 wide, so 34 of them take about 299 of the 332
            // pixels available.
            EXPECT_EQ(title->s.substr(0, 34), longest.substr(0, 34));
            const PmBtn x = l.closeBox();
            EXPECT_LE(title->right(), label->x) << win.w << ": the title runs into " << label->s;
            EXPECT_LE(title->right(), x.x) << win.w << ": the title runs into the close box";
            EXPECT_LE(label->right(), x.x) << win.w << ": " << label->s << " runs into the close box";
        }
}

TEST_F(QuestPanel, StatusLabelAndButtonsFollowTheStatus) {
    struct Case {
        uint8_t status;
        const char* label;
        float r, g, b;
        bool accept, turnIn;
    };
    // The values 5 and 200 lie past the last named status and must read like 0: the grey NONE and
    // neither action button. CLOSE is expected for every row.
    const Case cases[] = {
        {0, "NONE", 0.5f, 0.5f, 0.5f, false, false},       {1, "OFFERED", 0.9f, 0.8f, 0.1f, true, false},
        {2, "ACTIVE", 0.2f, 1.0f, 0.4f, false, false},     {3, "READY", 0.1f, 0.9f, 1.0f, false, true},
        {4, "COMPLETE", 0.6f, 1.0f, 0.6f, false, false},   {5, "NONE", 0.5f, 0.5f, 0.5f, false, false},
        {200, "NONE", 0.5f, 0.5f, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        const Frame f = frameOf(questOf(c.status));
        const Text* t = findText(f.texts, c.label);
        ASSERT_TRUE(t) << int(c.status);
        EXPECT_FLOAT_EQ(t->x, 750);
        EXPECT_TRUE(near(t->r, c.r) && near(t->g, c.g) && near(t->b, c.b)) << int(c.status);
        EXPECT_EQ(findText(f.texts, "ACCEPT") != nullptr, c.accept) << int(c.status);
        // ACCEPT and TURN IN start at the same corner, so the width tells them apart: 100 for the
        // first and 110 for the second. Label and box are both checked, for absence as well as
        // presence.
        EXPECT_EQ(boxAt(f, 418, 200, 100, 28) != nullptr, c.accept) << int(c.status);
        EXPECT_EQ(findText(f.texts, "TURN IN") != nullptr, c.turnIn) << int(c.status);
        EXPECT_EQ(boxAt(f, 418, 200, 110, 28) != nullptr, c.turnIn) << int(c.status);
        EXPECT_TRUE(findText(f.texts, "CLOSE")) << int(c.status);
    }
}

TEST_F(QuestPanel, StepLinesByKind) {
    // Starts from the fixture's step of the given kind and lets the caller fill in just the fields
    // that matter, so what is left alone tests the fallback wording.
    auto step = [](QuestStepKind k, auto dress) {
        QuestStep s = questStep(k);
        dress(s);
        return s;
    };
    const QuestStep collect = step(QuestStepKind::Collect, [](QuestStep& s) { s.item = IT_ARROW, s.requiredCount = 4; });
    const QuestStep bareCollect = step(QuestStepKind::Collect, [](QuestStep& s) { s.description = "Pick flowers"; });
    // Seven kills against a goal of five: the count shown is capped, giving [5/5].
    const QuestStep kill = step(QuestStepKind::Kill, [](QuestStep& s) {
        s.mob = static_cast<uint8_t>(MobKind::Wolf), s.killCount = 5, s.killsDone = 7;
    });
    const QuestStep level = step(QuestStepKind::ReachLevel, [](QuestStep& s) { s.skill = MINING, s.targetLevel = 5; });
    // A skill number without a name of its own falls back to the word Skill.
    const QuestStep oddSkill = step(QuestStepKind::ReachLevel, [](QuestStep& s) { s.skill = 15, s.targetLevel = 2; });
    const QuestStep deliver = step(QuestStepKind::Deliver, [](QuestStep& s) {
        s.item = IT_ARROW, s.requiredCount = 3, s.targetName = "Old Mill";
    });
    const QuestStep deliverBare = step(QuestStepKind::Deliver, [](QuestStep&) {});
    // More is collected than needed, and the time used is a fraction. Once the timer runs, 25 of
    // 20 is shown as [20/20] and 60 - 12.4 = 47.6 seconds as 48s left.
    const QuestStep timed = step(QuestStepKind::TimedCollect, [](QuestStep& s) {
        s.item = IT_ARROW, s.requiredCount = 20, s.countDone = 25, s.timeLimit = 60, s.timeUsed = 12.4f;
    });
    QuestStep running = timed;
    running.timerRunning = 1;
    // Ten seconds past the limit, 60 - 70 is negative and the line must stop at 0s left.
    QuestStep overdue = running;
    overdue.timeUsed = 70;
    const QuestStep timedBare = step(QuestStepKind::TimedCollect, [](QuestStep& s) { s.timeLimit = 90; });
    const QuestStep find = step(QuestStepKind::Find, [](QuestStep& s) {
        s.findName = "Ranger Syla", s.targetName = "Syla's camp";
    });
    const QuestStep findTarget = step(QuestStepKind::Find, [](QuestStep& s) { s.targetName = "Syla's camp"; });
    const QuestStep goTo = step(QuestStepKind::GoTo, [](QuestStep& s) { s.description = "Walk to the ford."; });
    // A kind outside the enum's handled values shows the step's description instead of failing.
    const QuestStep other = step(static_cast<QuestStepKind>(9), [](QuestStep& s) { s.description = "Odd."; });
    struct Case {
        QuestStep s;
        int i, current;
        const char* want;
    };
    // The number after each step is its index from 0, then the index of the current step. The mark
    // compares the two: "> " when equal, "v " for a step already passed, and two spaces for one
    // still to come. The printed number is the index plus one, so index 2 reads Step 3.
    const Case cases[] = {
        {collect, 0, 0, "> Step 1: Collect 4x ARROW"},
        {collect, 0, 1, "v Step 1: Collect 4x ARROW"},
        {collect, 2, 1, "  Step 3: Collect 4x ARROW"},
        {bareCollect, 0, 0, "> Step 1: Pick flowers"},
        {kill, 1, 1, "> Step 2: Kill 5x Wolf  [5/5]"},
        {level, 0, 0, "> Step 1: Reach Mining Level 5"},
        {oddSkill, 0, 0, "> Step 1: Reach Skill Level 2"},
        {deliver, 0, 0, "> Step 1: Deliver 3x ARROW to Old Mill"},
        {deliverBare, 0, 0, "> Step 1: Deliver 1x Item to destination"},
        {timed, 0, 0, "> Step 1: [TIMED 60s] Collect 20x ARROW"},
        {running, 0, 0, "> Step 1: [TIMED] Collect 20x ARROW  [20/20] 48s left"},
        {overdue, 0, 0, "> Step 1: [TIMED] Collect 20x ARROW  [20/20] 0s left"},
        {running, 1, 0, "  Step 2: [TIMED 60s] Collect 20x ARROW"},  // running, but not the current step
        {timedBare, 0, 0, "> Step 1: [TIMED 90s] Collect 1x items"},
        {find, 0, 0, "> Step 1: Find Ranger Syla"},
        {findTarget, 0, 0, "> Step 1: Find Syla's camp"},
        {goTo, 0, 0, "> Step 1: Walk to the ford."},
        {other, 0, 0, "> Step 1: Odd."},
    };
    for (const Case& c : cases) EXPECT_EQ(questStepText(c.s, c.i, c.current), c.want);
}

TEST_F(QuestPanel, RewardLineNamesTheStorysTwoRewards) {
    QuestDef q = questOf(1);
    q.rewardCoins = 5000, q.rewardXp = 10000, q.rewardItemCount = 1;
    struct Case {
        uint8_t item;
        const char* want;
    };
    // Item 0 drops the item part even though the count is 1. An item other than the two named ones
    // still appears, as Special Item.
    const Case cases[] = {{0, "Reward: 5000 coins  +10000 XP"},
                          {IT_WINGS, "Reward: 5000 coins  +10000 XP  + Wings of Ascension x1"},
                          {IT_DIAMOND, "Reward: 5000 coins  +10000 XP  + Diamond Gem x1"},
                          {IT_ARROW, "Reward: 5000 coins  +10000 XP  + Special Item x1"}};
    for (const Case& c : cases) {
        q.rewardItem = c.item;
        EXPECT_EQ(questRewardLine(q), c.want);
        EXPECT_TRUE(findText(frameOf(q).texts, c.want)) << c.want;
    }
}

TEST_F(QuestPanel, StepListWrapsCutsAndScrolls) {
    // A 60-character word stands alone on its line, drawn as 55 and "...".
    QuestStep longWord = questStep(QuestStepKind::GoTo);
    longWord.description = std::string(60, 'w');
    QuestDef q = questOf(2, {longWord});
    const auto blocks = questStepBlocks(q);
    ASSERT_EQ(blocks.size(), 1u);
    // Wrapping keeps the long word whole and moves it to a second line; the cut to 55 characters
    // and dots happens later, when the line is drawn.
    EXPECT_EQ(blocks[0], (std::vector<std::string>{"> Step 1:", std::string(60, 'w')}));
    const Frame f = frameOf(q);
    const Text* cut = findText(f.texts, std::string(55, 'w') + "...");
    ASSERT_TRUE(cut);
    EXPECT_FLOAT_EQ(cut->x, 426);
    // The list's top edge is 276 above the panel's corner and each line takes 16, so the second
    // line stands 32 below that edge, at 434.
    EXPECT_FLOAT_EQ(cut->y, 190 + 276 - 32);
    EXPECT_NEAR(cut->scale, 0.9f, 1e-3);
    EXPECT_TRUE(near(cut->r, 1) && near(cut->g, 1) && near(cut->b, 0.3f));  // the current step

    // Ten one-line steps fill 200 pixels: no bar. Eleven overflow.
    QuestStep one = questStep(QuestStepKind::GoTo);
    one.description = "Go.";
    QuestDef ten = questOf(2, std::vector<QuestStep>(10, one));
    // A one-line step takes 20 pixels. Ten make 200, which fits the list's 210, while eleven make
    // 220 and bring up the scroll bar.
    EXPECT_FLOAT_EQ(questContentHeight(questStepBlocks(ten)), 200);
    EXPECT_FALSE(boxAt(frameOf(ten), 856, 256, 10, 210));
    QuestDef eleven = questOf(2, std::vector<QuestStep>(11, one));
    EXPECT_TRUE(boxAt(frameOf(eleven), 856, 256, 10, 210));
    // A press on the track of a list that fits leaves a plain number.
    const NpcId id = giver("Tamsin", "Short list", std::vector<QuestStep>(10, one));
    g_questPanelNPC = id, g_questPanelOpen = true;
    press(860, 300);
    // Content that fits has no overflow to divide by. The two bounds also reject a NaN, since
    // every ordered comparison with it is false.
    EXPECT_GE(g_questPanelScroll, 0.0f);
    EXPECT_LE(g_questPanelScroll, 1.0f);

    // Twenty steps, scrolled to the end: the first step is out of view; a
    // press at the top of the track brings it back.
    const NpcId longId = giver("Brannoc", "Long list", std::vector<QuestStep>(20, one));
    g_questPanelNPC = longId;
    g_questPanelScroll = 1.0f;
    QuestDef& mine = playerQuest(npc(longId));
    const float firstY = 190 + 276 - 16;
    // Draws afresh on each call, so it sees the scroll as it is then. The position is checked
    // along with the text, because the first step counts as shown only when it stands on the top
    // line.
    auto firstShown = [&] {
        for (const Text& t : frameOf(mine).texts)
            if (t.s == "> Step 1: Go." && near(t.y, firstY)) return true;
        return false;
    };
    EXPECT_FALSE(firstShown());
    // Scrolled to the end, the thumb sits at the bottom of the track.
    const float thumb = std::max(20.0f, 44100.0f / 400.0f);
    EXPECT_TRUE(boxAt(frameOf(mine), 857, 257, 8, thumb - 2));
    // 466 is the track's top edge, and a press there must give exactly 0, not a value slightly off
    // it.
    press(860, 190 + 276);
    EXPECT_FLOAT_EQ(g_questPanelScroll, 0.0f);
    EXPECT_TRUE(firstShown());
    EXPECT_TRUE(g_questPanelOpen);  // the track does not close the panel
}

// However far the step list is scrolled, everything between the reward's
// rule and the title bar stands wholly inside the list's box: a step line
// scrolled up to the box's top edge is not drawn over it.
TEST_F(QuestPanel, AScrolledStepListDrawsNothingOutsideItsBox) {
    QuestStep one = questStep(QuestStepKind::GoTo);
    one.description = "Go.";
    QuestStep wordy = questStep(QuestStepKind::GoTo);
    wordy.description = "Walk the long road past the mill, over the ford and up to the old watchtower on the ridge.";
    std::vector<QuestStep> steps(20, one);
    steps.insert(steps.begin() + 3, wordy);
    QuestDef q = questOf(2, steps);
    q.currentStep = 3;  // the wrapped step is lit
    // The distance in pixels the content can travel: its full height less the list's 210. It must
    // be positive, since the loop divides by it.
    const float overflow = questContentHeight(questStepBlocks(q)) - 210;
    ASSERT_GT(overflow, 0.0f);
    const PmBtn list = layout().list();  // {418, 256, 448, 210}
    const float titleBar = 502;
    constexpr float eps = 0.01f;
    auto inside = [&](const Box& b) {
        return b.x >= list.x - eps && b.x + b.w <= list.x + list.w + eps && b.y >= list.y - eps &&
               b.y + b.h <= list.y + list.h + eps;
    };
    // Half-pixel steps bring each line's edges across the box's edges in small moves, so a line
    // that sticks out only briefly is still caught. Dividing by the overflow turns the pixel
    // offset into the fraction the panel reads.
    for (float off = 0; off <= overflow; off += 0.5f) {
        g_questPanelScroll = off / overflow;
        std::vector<float> rects, glyphs;
        buildQuestPanel(1280, 720, q, 0, 0, false, 0.0f, rects, glyphs);
        std::vector<Box> drawn = boxesOf(rects);
        std::set<float> stepRows;
        for (const Glyph& g : glyphsOf(glyphs)) {
            drawn.push_back(g.q);
            // Step text is drawn at scale 0.9, so its glyphs are 8 * 0.9 = 7.2 wide; that width
            // picks them out from the title, labels and reward. The set holds one y for each
            // visible row.
            if (near(g.q.w, 7.2f)) stepRows.insert(g.q.y);
        }
        EXPECT_GE(stepRows.size(), 9u) << "offset " << off;  // the list is never left empty
        const auto stray = std::find_if(drawn.begin(), drawn.end(), [&](const Box& b) {
            if (b.h >= 300) return false;  // the window's ground and its side edges
            // Looks only at quads that reach into the band between the list's bottom and the title
            // bar, so the buttons and reward below and the title above are left out. Whatever is
            // in the band must lie inside the list on all four sides.
            const bool between = b.y + b.h > list.y + eps && b.y < titleBar - eps;
            return between && !inside(b);
        });
        if (stray != drawn.end())
            ADD_FAILURE() << "offset " << off << ": a quad at y " << stray->y << ".." << stray->y + stray->h << ", x "
                          << stray->x << ".." << stray->x + stray->w << " stands outside the list";
    }
    // The scroll is global and the sweep leaves it near the end, so it is put back to the top.
    g_questPanelScroll = 0;
}

}  // namespace
