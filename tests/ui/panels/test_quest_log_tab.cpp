#include <cmath>
#include <string>

#include "quest_panel_fixture.h"
#include "ui/story/quest_log_tab.h"
#include "story/quest_progress.h"
#include "ui/hud/player_hud.h"

namespace {

struct QuestLogTab : QuestPanelGame {
    PlayerHUD hud;
    CharacterScreenBox box = CharacterScreenBox::of(1280, 720);

    void SetUp() override {
        QuestPanelGame::SetUp();
        g_playerHud = &hud;
        installQuests();  // the game's wiring: the tab through the published screen
        g_playerHud = nullptr;
        hud.open = true;
        hud.currentTab = 4;
    }
    std::vector<Text> drawn() {
        std::vector<float> shapes, glyphs;
        hud.buildTabContent(1280, 720, player, shapes, glyphs);
        return textsOf(glyphs);
    }
    std::vector<Box> drawnBoxes() {
        std::vector<float> shapes, glyphs;
        hud.buildTabContent(1280, 720, player, shapes, glyphs);
        return boxesOf(shapes);
    }
    // A left press at (mx, my), y from the bottom, through the screen's clicks.
    void pressTab(float mx, float my) { hud.handleMouseButton(mx, 720 - my, 0, 1, 1280, 720, player); }
    QuestStep described(const std::string& d, QuestStepKind k = QuestStepKind::GoTo) {
        QuestStep s = questStep(k);
        s.description = d;
        return s;
    }
};

std::string words(size_t n) {
    std::string s;
    while (s.size() < n) s += "lorem ";
    s.resize(n);
    return s;
}

TEST_F(QuestLogTab, WrappingKeepsEveryCharacter) {
    // 200 characters: three lines or more, the first with the step number.
    const auto lines = questLogWrap("Step 1: " + words(200), false);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.rfind("  Step 1: ", 0), 0u);
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t prefix = k == 0 ? 2 : 3;
        if (k > 0) {
            EXPECT_EQ(lines[k].text.rfind("   ", 0), 0u);
        }
        EXPECT_LE(lines[k].text.size() - prefix, 84u) << k;
    }
    EXPECT_EQ(questLogWrap("abc", true)[0].text, "> abc");
    // A word longer than 84 is cut at 84, nothing dropped.
    const std::string word(100, 'q');
    const auto cut = questLogWrap(word, false);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].text, "  " + std::string(84, 'q'));
    EXPECT_EQ(cut[1].text, "   " + std::string(16, 'q'));
}

TEST_F(QuestLogTab, EntriesShowThePlayersProgress) {
    EXPECT_TRUE(findText(drawn(), "No active quests."));
    QuestStep collect = described("Gather arrows.", QuestStepKind::Collect);
    collect.item = IT_ARROW;
    collect.requiredCount = 5;
    collect.target = camera.eye();
    QuestStep level = described("", QuestStepKind::ReachLevel);
    level.skill = MINING, level.targetLevel = 5;
    const NpcId id = giver("Tamsin", "Lost Arrows", {collect, level});
    add(MobKind::Human, [](NPC& n) { n.name = "Idle"; });  // offers nothing: not listed

    // Offered, as the NPC holds it: the first step current.
    auto entries = questLogEntries(npcs);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "Lost Arrows");
    EXPECT_FALSE(entries[0].done);
    ASSERT_EQ(entries[0].lines.size(), 3u);
    EXPECT_EQ(entries[0].lines[0].text, "> Step 1: Gather arrows.");
    EXPECT_EQ(entries[0].lines[1].text, ">   Collect 0/5 ARROW");
    EXPECT_EQ(entries[0].lines[2].text, "    Reach Mining Level 5");  // no description: progress only
    EXPECT_TRUE(entries[0].lines[1].highlighted);
    EXPECT_FALSE(entries[0].lines[2].highlighted);

    // Accepted and collected: the numbers move with the player's copy.
    runNpcMenuAction("QUEST", id);
    pressIn(layout().accept());
    bag.bag[0].item = IT_ARROW, bag.bag[0].count = 2;
    advancePlayerQuests(0.1f);
    EXPECT_EQ(questLogEntries(npcs)[0].lines[1].text, ">   Collect 2/5 ARROW");
    hud.expandedQuests.insert(0);
    const std::vector<Text> t = drawn();
    const Text* line = findText(t, ">   Collect 2/5 ARROW");
    ASSERT_TRUE(line);
    EXPECT_TRUE(near(line->r, 0.95f) && near(line->g, 0.9f) && near(line->b, 0.45f));
    EXPECT_FLOAT_EQ(line->x, box.x0 + 14);
    EXPECT_FLOAT_EQ(line->y, box.y0 + box.h - 30 - 34 - 16);
    bag.bag[0].count = 5;
    advancePlayerQuests(0.1f);
    entries = questLogEntries(npcs);
    EXPECT_EQ(entries[0].lines[1].text, "    Collect 5 ARROW");  // done: the short form
    EXPECT_EQ(entries[0].lines[2].text, ">   Reach Mining Level 5");

    // Turned in: "[DONE] " and nothing highlighted, green.
    QuestDef& q = g_playerQuestLog.at("Tamsin");
    q.status = static_cast<uint8_t>(QuestStatus::Complete);
    entries = questLogEntries(npcs);
    EXPECT_EQ(entries[0].title, "[DONE] Lost Arrows");
    EXPECT_TRUE(entries[0].done);
    for (const QuestLogLine& l : entries[0].lines) EXPECT_FALSE(l.highlighted) << l.text;
    const Text* title = findText(drawn(), "[DONE] Lost Arrows");
    ASSERT_TRUE(title);
    EXPECT_TRUE(near(title->r, 0.4f) && near(title->g, 0.8f) && near(title->b, 0.4f));
    EXPECT_FLOAT_EQ(title->x, box.x0 + 26);
    EXPECT_FLOAT_EQ(title->y, box.y0 + box.h - 30 - 18);
}

TEST_F(QuestLogTab, ScrollStopsAtTheEndAndNeverGoesBelowZero) {
    QuestStep s = described("Walk.");
    s.targetName = "the ford";
    for (int i = 0; i < 30; ++i) {
        giver("Giver " + std::to_string(i), "Errand " + std::to_string(i), {s});
        hud.expandedQuests.insert(i);
    }
    const auto entries = questLogEntries(npcs);
    ASSERT_EQ(entries.size(), 30u);
    ASSERT_EQ(entries[0].lines.size(), 2u);
    const float total = 30 * (28 + 16 * 2), view = box.h - 34;
    const int most = static_cast<int>(std::ceil((total - view) / 24));
    hud.questScroll = 1000;
    drawn();
    EXPECT_EQ(hud.questScroll, most);
    // The bar: the track beside the list, the thumb at its top when scrolled to the end.
    const std::vector<Box> b = drawnBoxes();
    bool track = false, thumbAtTop = false;
    const float thumb = std::max(view * view / total, 20.0f);
    for (const Box& x : b) {
        track = track || (near(x.x, box.x0 + 642) && near(x.y, box.y0 + 4) && near(x.h, view));
        thumbAtTop = thumbAtTop || (near(x.x, box.x0 + 642) && near(x.h, thumb) && near(x.y + x.h, box.y0 + 4 + view));
    }
    EXPECT_TRUE(track);
    EXPECT_TRUE(thumbAtTop);
    // The wheel: down one row, up one row, never below 0.
    hud.questScroll = 0;
    g_inputHooks.scrollQuestLog(-1);
    EXPECT_EQ(hud.questScroll, 0);
    g_inputHooks.scrollQuestLog(1);
    g_inputHooks.scrollQuestLog(1);
    EXPECT_EQ(hud.questScroll, 2);
    g_inputHooks.scrollQuestLog(-1);
    EXPECT_EQ(hud.questScroll, 1);
}

TEST_F(QuestLogTab, ATitleBandTogglesItsEntry) {
    giver("Tamsin", "Lost Arrows", {described("One.")});
    giver("Brannoc", "Ford", {described("Two."), described("Three.")});
    const float top = box.y0 + box.h - 30;
    pressTab(box.x0 + 100, top - 10);
    EXPECT_EQ(hud.expandedQuests, (std::set<int>{0}));
    // The first entry is open now (28 + 16 x 1): the second's band starts lower.
    pressTab(box.x0 + 600, top - 28 - 16 - 21);
    EXPECT_EQ(hud.expandedQuests, (std::set<int>{0, 1}));
    pressTab(box.x0 + 100, top - 2);
    EXPECT_EQ(hud.expandedQuests, (std::set<int>{1}));
    // Below the band (inside the entry) and beside the list: nothing.
    pressTab(box.x0 + 100, top - 25);
    pressTab(box.x0 + 660, top - 10);
    EXPECT_EQ(hud.expandedQuests, (std::set<int>{1}));
    // The expanded entry draws its lines under its title.
    EXPECT_TRUE(findText(drawn(), "v "));  // the marker of an open entry
    EXPECT_TRUE(findText(drawn(), "> Step 1: Two."));
}

TEST_F(QuestLogTab, NoManagerNoQuests) {
    g_npcs = nullptr;
    const std::vector<Text> t = drawn();
    EXPECT_TRUE(findText(t, "QUEST LOG"));
    const Text* none = findText(t, "No quests found.");
    ASSERT_TRUE(none);
    EXPECT_FLOAT_EQ(none->y, box.y0 + box.h - 50);
    g_npcs = &npcs;
}

}  // namespace
