#include <GLFW/glfw3.h>

#include <algorithm>
#include <string>

#include "ui/hud/hud_probe.h"
#include "input/pointer.h"
#include "input/text_entry.h"
#include "guilds/guild_registry.h"
#include "panels_fixture.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_guild_reply.h"
#include "ui/panels/npc_menu_actions.h"

namespace {

struct Dialogue : PanelGame {
    NpcId talkTo(const std::function<void(NPC&)>& dress = {}, MobKind kind = MobKind::Human) {
        const NpcId id = add(kind, [&](NPC& n) {
            n.name = "Mira";
            if (dress) dress(n);
        });
        openDialogueOn(id);
        return id;
    }
    DialogueLayout layout() const { return dialogueLayout(1280, 720); }
    void pressIn(const PmBtn& b) { press(b.x + b.w / 2, b.y + b.h / 2); }
    std::vector<Text> texts(const NPC& n, int hover = -1) {
        std::vector<float> rects, glyphs;
        buildNpcDialoguePanel(1280, 720, n, 0, 0, hover, 0.0, rects, glyphs);
        return textsOf(glyphs);
    }
};

TEST_F(Dialogue, TheHistoryShowsFiveLinesEndingWithTheCurrentOne) {
    NPC n;
    n.dialogueLines = {"zero", "one", "two"};
    EXPECT_EQ(dialogueHistoryRows(n, 0), (std::vector<std::string>{"one", "two", "zero"}));
    EXPECT_EQ(dialogueHistoryRows(n, 1), (std::vector<std::string>{"two", "zero", "one"}));
    n.dialogueLines = {"a", "b", "c", "d", "e", "f", "g"};
    EXPECT_EQ(dialogueHistoryRows(n, 0), (std::vector<std::string>{"d", "e", "f", "g", "a"}));
    EXPECT_EQ(dialogueHistoryRows(n, 6), (std::vector<std::string>{"c", "d", "e", "f", "g"}));
    // Wrapped at 52 characters, listed bottom up: the start of the line last.
    n.dialogueLines = {std::string(30, 'x') + " " + std::string(30, 'y')};
    EXPECT_EQ(dialogueHistoryRows(n, 0), (std::vector<std::string>{std::string(30, 'y'), std::string(30, 'x')}));

    // Drawn: the row of line 0 highest.
    const NpcId id = talkTo([](NPC& m) { m.dialogueLines = {"zero", "one", "two"}; });
    const std::vector<Text> t = texts(npc(id));
    const Text* zero = findText(t, "zero");
    const Text* one = findText(t, "one");
    ASSERT_TRUE(zero && one);
    const DialogueLayout l = layout();
    EXPECT_FLOAT_EQ(zero->y, l.y0 + 232);
    EXPECT_FLOAT_EQ(one->y, l.y0 + 232 - 32);
}

TEST_F(Dialogue, AWrappedLineReadsDownwardInTheHistory) {
    // Two lines of three rows each: every line's first words on top of its
    // rest, and the current line (g_dialogueLine) above the one before it.
    const std::string older = "alpha one two three four five six seven eight nine ten eleven twelve thirteen "
                              "fourteen fifteen sixteen seventeen eighteen end";
    const std::string newer = "bravo one two three four five six seven eight nine ten eleven twelve thirteen "
                              "fourteen fifteen sixteen seventeen eighteen end";
    const NpcId id = talkTo([&](NPC& m) { m.dialogueLines = {older, newer}; });
    g_dialogueLine = 1;
    const std::vector<Text> t = texts(npc(id));
    std::vector<const Text*> drawn;  // history rows, from the top down
    for (const Text& x : t)
        if (x.x == layout().x0 + 16 && x.y > layout().y0 + 90 && x.y < layout().y0 + 240) drawn.push_back(&x);
    std::sort(drawn.begin(), drawn.end(), [](const Text* a, const Text* b) { return a->y > b->y; });
    std::string read;
    for (const Text* x : drawn) read += (read.empty() ? "" : " ") + x->s;
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(read, newer + " " + older) << "the history read from the top down gives each line in its order";
}

// A question wider than the field shows its end, where typing happens, and
// stays inside the field (it once ran on past the panel and the window).
TEST_F(Dialogue, ALongQuestionShowsItsEndInsideTheField) {
    NPC n;
    n.name = "Mira";
    const DialogueLayout l = layout();
    std::string question;
    for (int i = 0; i < 127; ++i) question += static_cast<char>('a' + i % 26);
    g_dialogueInput = question;
    bool found = false;
    for (const Text& t : texts(n)) {
        if (t.y != l.y0 + 58) continue;
        found = true;
        EXPECT_EQ(t.s, question.substr(127 - 56));
        EXPECT_FLOAT_EQ(t.x, l.x0 + 16);
        EXPECT_LE(t.right(), l.field().x + l.field().w - 8);
    }
    EXPECT_TRUE(found);
    g_dialogueInput = "Where is the mine?";  // a short one is shown whole
    bool whole = false;
    for (const Text& t : texts(n)) whole = whole || t.s == "Where is the mine?";
    EXPECT_TRUE(whole);
    g_dialogueInput.clear();
}

TEST_F(Dialogue, TheQuestionFieldHolds128TypedCharacters) {
    talkTo();
    g_dialogueEditing = true;
    keyEventForTyping();
    for (int i = 0; i < 129; ++i) charCallback(nullptr, 'a' + i % 26);
    EXPECT_EQ(g_dialogueInput.size(), 128u);
    g_inputHooks.dialogueKeys(GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    EXPECT_EQ(g_dialogueInput.size(), 127u);
    g_inputHooks.dialogueKeys(GLFW_KEY_ESCAPE, GLFW_PRESS, 0);  // stops typing, keeps the text
    EXPECT_FALSE(g_dialogueEditing);
    EXPECT_TRUE(g_dialogueOpen);
    EXPECT_EQ(g_dialogueInput.size(), 127u);
    g_inputHooks.dialogueKeys(GLFW_KEY_ESCAPE, GLFW_PRESS, 0);
    EXPECT_FALSE(g_dialogueOpen);
}

TEST_F(Dialogue, AQuestionGoesToTheModelAndTheHistoryKeeps12Lines) {
    const NpcId id = talkTo([](NPC& n) {
        for (int i = 0; i < 12; ++i) n.dialogueLines.push_back("old " + std::to_string(i));
    });
    pressIn(layout().field());
    EXPECT_TRUE(g_dialogueEditing);
    g_dialogueInput = "Where is the mine?";
    g_inputHooks.dialogueKeys(GLFW_KEY_KP_ENTER, GLFW_PRESS, 0);
    EXPECT_TRUE(g_dialogueInput.empty());
    EXPECT_FALSE(g_dialogueEditing);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0],
              "You are Mira, a Human in a voxel world. The player (Ann) asks: \"Where is the mine?\". Reply in "
              "character, max 2 sentences.");
    EXPECT_EQ(npc(id).dialogueLines.size(), 12u);
    EXPECT_EQ(npc(id).dialogueLines.front(), "> Where is the mine?");
    EXPECT_EQ(npc(id).dialogueLines.back(), "old 10");
    replies[0]("Down the hill.");
    EXPECT_EQ(npc(id).dialogueLines.size(), 12u);
    EXPECT_EQ(npc(id).dialogueLines.front(), "Down the hill.");
    EXPECT_EQ(npc(id).dialogueLines.back(), "old 9");
    replies[0]("");  // no model answered: nothing changes
    EXPECT_EQ(npc(id).dialogueLines.front(), "Down the hill.");
    // Enter with an empty field asks nothing.
    g_dialogueEditing = true;
    g_inputHooks.dialogueKeys(GLFW_KEY_ENTER, GLFW_PRESS, 0);
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(Dialogue, NextHandsTheShownLineToTheKeywordPromptAndMovesOn) {
    const NpcId id = talkTo([](NPC& n) { n.dialogueLines = {"I lost my sword", "Nice day"}; });
    pressIn(layout().next());
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0].message, "I lost my sword");
    EXPECT_EQ(keywords[0].name, "Mira");
    EXPECT_EQ(keywords[0].role, "Human");
    EXPECT_EQ(g_dialogueLine, 1);
    pressIn(layout().next());
    EXPECT_EQ(keywords[1].message, "Nice day");
    EXPECT_EQ(g_dialogueLine, 0);
    keywordReplies[0]("A sword? I saw one.");
    EXPECT_EQ(npc(id).dialogueLines.front(), "A sword? I saw one.");
    EXPECT_EQ(npc(id).speechTimer, 5.0f);
}

// The history panel's own cases: NEXT walks three lines round, the track
// answers only from ten wrapped rows on, and a keyword reply keeps nine.
TEST_F(Dialogue, NextCyclesTheTrackWaitsForTenRowsAndAKeywordReplyKeepsNine) {
    const NpcId id = talkTo([](NPC& n) { n.dialogueLines = {"zero", "one", "two"}; });
    for (const char* want : {"zero", "one", "two", "zero"}) {
        pressIn(layout().next());
        EXPECT_EQ(keywords.back().message, want);
    }
    EXPECT_EQ(g_dialogueLine, 1);

    const PmBtn track = layout().historyTrack();
    // Ten eight-letter words wrap to two rows of the history (five a row).
    std::string two;
    for (int i = 0; i < 10; ++i) two += "abcdefgh ";
    struct Row {
        int lines;  // wrapped rows of the five lines shown
        std::vector<std::string> speech;
        bool moves;
    } rows[] = {
        {9, {two, two, two, two, "e"}, false},
        {10, {two, two, two, two, two}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        npc(id).dialogueLines = r.speech;
        g_dialogueLine = 0;
        g_dialogueScroll = 0.0f;
        ASSERT_EQ(dialogueHistoryRows(npc(id), 0).size(), static_cast<size_t>(r.lines));
        // Low on the track: the thumb goes down, toward the older rows.
        press(track.x + 5, track.y + 1);
        EXPECT_EQ(g_dialogueScroll > 0.0f, r.moves);
    }

    npc(id).dialogueLines.clear();
    for (int i = 0; i < 9; ++i) npc(id).dialogueLines.push_back("line " + std::to_string(i));
    g_dialogueLine = 0;
    pressIn(layout().next());
    keywordReplies.back()("A new word.");
    ASSERT_EQ(npc(id).dialogueLines.size(), 9u);
    EXPECT_EQ(npc(id).dialogueLines.front(), "A new word.");
    EXPECT_EQ(npc(id).dialogueLines.back(), "line 7");
}

// Scrolling a long history brings the older rows up into the box (it once
// pushed every row down out of it, the oldest never seen), the thumb going
// down with them; no row stands outside the box at any scroll, and a press
// on the track puts the thumb's middle under the pointer.
TEST_F(Dialogue, ScrollingTheHistoryShowsTheOlderRowsUnderAThumbThatFollows) {
    // Five lines of four rows each: twenty rows, "row 0" the oldest lowest.
    const NpcId id = talkTo([](NPC& n) {
        for (int k = 0; k < 5; ++k) {
            std::string line;
            for (int r = 3; r >= 0; --r) line += "row " + std::to_string(4 * k + r) + std::string(46, '.') + " ";
            n.dialogueLines.push_back(line);
        }
    });
    g_dialogueLine = 4;
    ASSERT_EQ(dialogueHistoryRows(npc(id), 4).size(), 20u);
    const DialogueLayout l = layout();
    const PmBtn track = l.historyTrack();
    const float thumb = dialogueThumb(20);
    ASSERT_FLOAT_EQ(thumb, 150.0f * 150.0f / 320.0f);
    struct Case {
        float scroll;
        const char* shown;   // a row that shows
        const char* hidden;  // a row that does not
        float thumbY;        // the thumb's bottom
    } cases[] = {
        {0.0f, "row 19", "row 0", track.y + 1 + (150 - thumb)},
        {0.5f, "row 9", "row 19", track.y + 1 + (150 - thumb) / 2},
        {1.0f, "row 0", "row 19", track.y + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        g_dialogueScroll = c.scroll;
        std::vector<float> rects, glyphs;
        buildNpcDialoguePanel(1280, 720, npc(id), 0, 0, -1, 0.0, rects, glyphs);
        const std::vector<Text> t = textsOf(glyphs);
        auto row = [&](const char* s) -> const Text* {
            for (const Text& x : t)
                if (x.s.rfind(std::string(s) + ".", 0) == 0) return &x;
            return nullptr;
        };
        EXPECT_TRUE(row(c.shown));
        EXPECT_FALSE(row(c.hidden));
        for (const Text& x : t)
            if (x.s.rfind("row ", 0) == 0) {
                EXPECT_GE(x.y, l.y0 + 90) << x.s;
                EXPECT_LE(x.y + 8, l.y0 + 240) << x.s;
            }
        bool thumbFound = false;
        for (const Box& b : boxesOf(rects))
            thumbFound |= near(b.x, track.x + 1) && near(b.w, 8) && near(b.y, c.thumbY) && near(b.h, thumb - 2);
        EXPECT_TRUE(thumbFound);
    }
    // At the end the oldest row stands on the box's floor.
    g_dialogueScroll = 1.0f;
    const std::vector<Text> end = texts(npc(id));
    for (const Text& x : end)
        if (x.s.rfind("row 0.", 0) == 0) EXPECT_FLOAT_EQ(x.y, l.y0 + 98);

    // A press at the track's middle centres the thumb there.
    press(track.x + 5, track.y + track.h / 2);
    EXPECT_NEAR(g_dialogueScroll, 0.5f, 1e-4);
    press(track.x + 5, track.y + track.h - thumb / 2);
    EXPECT_NEAR(g_dialogueScroll, 0.0f, 1e-4);
}

// An order's description longer than its box (none of today's is) opens at
// its first line with the thumb on top, as a new hover starts at the top, and
// scrolls down to its last line with the thumb at the bottom; no row stands
// outside the box; a press on the bar's top goes back to the first line.
TEST_F(Dialogue, ALongOrderDescriptionOpensAtItsFirstLine) {
    const DialogueLayout l = layout();
    OrderDescription d;
    for (int i = 11; i >= 0; --i) d.rows.push_back("line " + std::to_string(i));  // d.rows go up the box
    d.content = 14.0f * 12 + 4, d.box = 120, d.bottom = l.y0 + 100;
    struct {
        const char* what;
        float scroll;
        const char* top;     // the highest row shown
        const char* bottom;  // the lowest
        bool thumbOnTop;
    } cases[] = {
        {"opened", 0.0f, "line 0", "line 7", true},
        {"at the end", 1.0f, "line 4", "line 11", false},
    };
    for (const auto& c : cases) {
        std::vector<float> rects, glyphs;
        WidgetPanel panel{rects, glyphs};
        EXPECT_EQ(orderDescriptionList(panel, l, d, c.scroll), -1.0f) << c.what;
        std::vector<Text> t = textsOf(glyphs);
        ASSERT_FALSE(t.empty()) << c.what;
        std::sort(t.begin(), t.end(), [](const Text& a, const Text& b) { return a.y > b.y; });
        EXPECT_EQ(t.front().s, c.top) << c.what;
        EXPECT_EQ(t.back().s, c.bottom) << c.what;
        for (const Text& x : t) {
            EXPECT_GE(x.y, d.bottom) << c.what << ": " << x.s;
            EXPECT_LE(x.y + 8, d.bottom + d.box) << c.what << ": " << x.s;
        }
        bool thumb = false;
        for (const Box& b : boxesOf(rects))
            if (near(b.x, l.x0 + 879) && near(b.w, 4))
                thumb = c.thumbOnTop ? near(b.y + b.h, d.bottom + d.box - 1) : near(b.y, d.bottom + 1);
        EXPECT_TRUE(thumb) << c.what;
    }
    std::vector<float> rects, glyphs;
    WidgetPanel pressed{rects, glyphs, PointerState{l.x0 + 881, d.bottom + d.box - 1, true}};
    EXPECT_FLOAT_EQ(orderDescriptionList(pressed, l, d, 1.0f), 0.0f);
}

TEST_F(Dialogue, NineOrderButtonsWithGapsBetweenThem) {
    const NpcId id = talkTo();
    const DialogueLayout l = layout();
    EXPECT_FLOAT_EQ(l.order(0).y, l.y0 + 272);
    EXPECT_FLOAT_EQ(l.order(8).y, l.y0 + 8);
    const float x = l.x0 + 545;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(dialogueOrderAt(l, npc(id), x, l.y0 + 272 - 33 * i), i);
        EXPECT_EQ(dialogueOrderAt(l, npc(id), x, l.y0 + 300 - 33 * i), i);
        if (i < 8) {
            EXPECT_EQ(dialogueOrderAt(l, npc(id), x, l.y0 + 270 - 33 * i), -1) << "gap below " << i;
        }
    }
    EXPECT_EQ(dialogueOrderAt(l, npc(id), l.x0 + 489, l.y0 + 280), -1);
}

TEST_F(Dialogue, TheWheelOverAButtonMovesItsDescriptionOnly) {
    const NpcId id = talkTo([](NPC& n) { n.dialogueLines.assign(20, std::string(60, 'w')); });
    const DialogueLayout l = layout();
    g_mouseX = l.x0 + 545;
    g_mouseY = 720 - (l.y0 + 272 - 33 * 4 + 10);  // over Guild
    drawNpcDialoguePanel(1280, 720, [](const std::vector<float>&, const std::vector<float>&, int, int) {});
    ASSERT_EQ(g_npcActionHover, 4);
    scrollCallback(nullptr, 0, -1);
    EXPECT_FLOAT_EQ(g_npcActionScroll, 0.15f);
    EXPECT_FLOAT_EQ(g_dialogueScroll, 0.0f);
    g_mouseX = l.x0 + 100;
    drawNpcDialoguePanel(1280, 720, [](const std::vector<float>&, const std::vector<float>&, int, int) {});
    EXPECT_EQ(g_npcActionHover, -1);
    EXPECT_FLOAT_EQ(g_npcActionScroll, 0.0f);  // a new hover starts at the top
    scrollCallback(nullptr, 0, -1);
    EXPECT_FLOAT_EQ(g_dialogueScroll, 0.15f);
    (void)id;
}

TEST_F(Dialogue, FollowIsForHumansOnly) {
    const NpcId sheep = talkTo({}, MobKind::Sheep);
    const DialogueLayout l = layout();
    const std::vector<Text> t = texts(npc(sheep));
    EXPECT_NE(findText(t, "(human only)"), nullptr);
    pressIn(l.order(3));
    EXPECT_FALSE(npc(sheep).isCompanion);
    EXPECT_TRUE(npc(sheep).dialogueLines.empty());
    EXPECT_TRUE(prompts.empty());

    const NpcId human = talkTo();
    pressIn(l.order(3));
    EXPECT_TRUE(npc(human).isCompanion);
    EXPECT_EQ(npc(human).owner, 0);
    EXPECT_EQ(npc(human).state, Follow);
    EXPECT_EQ(npc(human).dialogueLines.front(), "[Mira is now following you.]");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0],
              "You are Mira, a Human in a voxel world. You tell Ann you will follow them for now. Say so in 1 "
              "sentence. Reply in character, max 2 sentences.");
}

TEST_F(Dialogue, MentorInstallsTheTipsWhenItHasLittleToSay) {
    const NpcId id = talkTo([](NPC& n) { n.dialogueLines = {"a", "b", "c"}; });
    runNpcOrder(7, id);
    const NPC& n = npc(id);
    EXPECT_EQ(n.role, 10);
    ASSERT_EQ(n.dialogueLines.size(), 7u);  // six tips and the bracketed line
    EXPECT_EQ(n.dialogueLines[0], "[Mira will now mentor you on your quest. Follow their advice!]");
    EXPECT_EQ(n.dialogueLines[1], "Watch your stamina \xe2\x80\x94 rest near a bed to recover faster.");
    EXPECT_EQ(n.dialogueLines[6], "Trade with NPCs to find rare items you can't craft yourself.");
    const NpcId chatty = talkTo([](NPC& m) { m.dialogueLines = {"a", "b", "c", "d"}; });
    runNpcOrder(7, chatty);
    EXPECT_EQ(npc(chatty).dialogueLines.size(), 5u);
}

TEST_F(Dialogue, BuildAndFarmNearTheOriginAreRefused) {
    for (int order : {0, 1}) {
        const NpcId id = add(MobKind::Human, [](NPC& n) { n.isCompanion = true, n.owner = 0; }, glm::vec3(20.5f, 61, -21.5f));
        runNpcOrder(order, id);
        EXPECT_TRUE(npc(id).isCompanion);
        EXPECT_TRUE(npc(id).dialogueLines.empty());
        EXPECT_TRUE(prompts.empty());
    }
    // Far out a Build drops the companion and starts the job.
    NpcId job = 0;
    g_npcOrderHooks.buildJob = [&](uint32_t npcId, const std::string& giver) {
        job = npcId;
        EXPECT_EQ(giver, "Ann");
    };
    const NpcId far = add(MobKind::Human, [](NPC& n) { n.isCompanion = true, n.owner = 0; });
    runNpcOrder(0, far);
    EXPECT_FALSE(npc(far).isCompanion);
    EXPECT_EQ(job, far);
    EXPECT_EQ(npc(far).dialogueLines.front(), "[Human decides to: Build...]");
}

TEST_F(Dialogue, FarmReplantsRipeCropsAroundTheNpc) {
    poke(world, BASE + 2, FLOOR_Y + 1, BASE + 5, B_WHEAT_S3);
    poke(world, BASE + 3, FLOOR_Y + 1, BASE + 5, B_CARROT_S2);
    poke(world, BASE + 4, FLOOR_Y + 1, BASE + 5, B_WHEAT_S1);
    poke(world, BASE + 9, FLOOR_Y + 1, BASE + 5, B_POTATO_S2);  // 6 blocks away
    const NpcId id = add(MobKind::Human, {}, glm::vec3(BASE + 3.5f, FLOOR_Y + 1, BASE + 5.5f));
    runNpcOrder(1, id);
    EXPECT_EQ(world.getBlock(BASE + 2, FLOOR_Y + 1, BASE + 5), B_WHEAT_S0);
    EXPECT_EQ(world.getBlock(BASE + 3, FLOOR_Y + 1, BASE + 5), B_CARROT_S0);
    EXPECT_EQ(world.getBlock(BASE + 4, FLOOR_Y + 1, BASE + 5), B_WHEAT_S1);
    EXPECT_EQ(world.getBlock(BASE + 9, FLOOR_Y + 1, BASE + 5), B_POTATO_S2);
    EXPECT_EQ(npc(id).state, Idle);
}

TEST_F(Dialogue, GuildBuildOpensTheBuilderPanel) {
    const NpcId id = talkTo([](NPC& n) { n.isCompanion = true, n.owner = 0; });
    pressIn(layout().order(6));
    EXPECT_EQ(npc(id).role, 9);
    EXPECT_FALSE(npc(id).isCompanion);
    EXPECT_TRUE(g_builderPanelOpen);
    EXPECT_EQ(g_builderPanelNPC, id);
    EXPECT_FALSE(g_dialogueOpen);
    EXPECT_EQ(npc(id).dialogueLines.front(), "[Mira is now a Guild Builder and will place blueprint blocks.]");
}

TEST_F(Dialogue, AReplyForARemovedNpcTouchesNoOther) {
    const NpcId gone = talkTo();
    const NpcId stays = add(MobKind::Human, [](NPC& n) { n.dialogueLines = {"mine"}; });
    runNpcOrder(4, gone);  // Guild
    g_dialogueInput = "hello?";
    g_dialogueEditing = true;
    g_inputHooks.dialogueKeys(GLFW_KEY_ENTER, GLFW_PRESS, 0);
    pressIn(layout().next());
    ASSERT_EQ(prompts.size(), 2u);
    ASSERT_EQ(keywordReplies.size(), 1u);
    npcs.remove(gone);
    for (int i = 0; i < 50; ++i) add(MobKind::Sheep);  // the list grows and moves
    replies[0]("We shall be the Ravens.");
    replies[1]("Hello.");
    keywordReplies[0]("Indeed.");
    EXPECT_EQ(npc(stays).dialogueLines, std::vector<std::string>{"mine"});
    for (const NPC& n : npcs.npcs) {
        if (n.id != stays) {
            EXPECT_TRUE(n.dialogueLines.empty());
        }
    }
}

TEST_F(Dialogue, AGuildReplyForAVanishedVillagerFoundsNothing) {
    GuildManager::get().guilds.clear();
    g_npcOrderHooks.guildReply = [](uint32_t id, const std::string&) { joinGuildAfterReply(id); };
    const NpcId gone = talkTo();
    runNpcOrder(4, gone);
    ASSERT_EQ(replies.size(), 1u);
    npcs.remove(gone);
    for (int i = 0; i < 50; ++i) add(MobKind::Human);  // the list grows and moves
    replies[0]("We shall be the Ravens.");
    joinGuildAfterReply(gone);  // and asked straight
    EXPECT_TRUE(GuildManager::get().guilds.empty());
    for (const NPC& n : npcs.npcs) EXPECT_TRUE(n.dialogueLines.empty());
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(Dialogue, CloseAndTheCloseBoxShutThePanel) {
    for (bool box : {false, true}) {
        talkTo();
        pressIn(box ? layout().closeBox() : layout().close());
        EXPECT_FALSE(g_dialogueOpen);
    }
    // A press elsewhere stops typing and keeps the panel.
    talkTo();
    g_dialogueEditing = true;
    press(layout().x0 + 240, layout().y0 + 150);
    EXPECT_FALSE(g_dialogueEditing);
    EXPECT_TRUE(g_dialogueOpen);
}

// A name too long for the title bar is cut with "..." before the close box
// (the whole title once ran under the close box and past the panel's edge).
TEST_F(Dialogue, ALongTitleEndsBeforeTheCloseBox) {
    const std::string longName = std::string(40, 'W') + " the Unbreakable";
    for (const std::string& name : {std::string("Mira"), longName}) {
        const NpcId id = talkTo([&](NPC& n) { n.name = name, n.tier = 4; });
        const std::vector<Text> t = texts(npc(id));
        const DialogueLayout l = layout();
        const Text* title = nullptr;
        for (const Text& x : t)
            if (near(x.x, l.x0 + 8) && near(x.y, l.y0 + 278)) title = &x;
        ASSERT_NE(title, nullptr) << name;
        EXPECT_LE(title->right(), l.closeBox().x) << name;
        const std::string full = "[Legendary] " + name;
        if (name == longName) {
            EXPECT_EQ(title->s.substr(title->s.size() - 3), "...");
            EXPECT_EQ(title->s.substr(0, title->s.size() - 3), full.substr(0, title->s.size() - 3));
        } else {
            EXPECT_EQ(title->s, full);
        }
        // The close box the press is tested against is the one drawn, "X" inside it.
        const Text* x = findText(t, "X");
        ASSERT_NE(x, nullptr);
        EXPECT_TRUE(l.closeBox().contains(x->x, x->y));
        EXPECT_TRUE(l.closeBox().contains(x->x + 8.0f * x->scale, x->y + 8.0f * x->scale));
    }
}

TEST_F(Dialogue, TheHeaderNamesTierKindAndMood) {
    const NpcId id = talkTo([](NPC& n) {
        n.tier = 4, n.gender = 1, n.role = 2, n.age = 31, n.level = 3, n.hp = 12, n.maxHp = 20, n.mood = 3;
    });
    const std::vector<Text> t = texts(npc(id));
    const Text* title = findText(t, "[Legendary] Mira");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(near(title->r, 0.8f) && near(title->g, 0.5f));
    EXPECT_NE(findText(t, "Human (F) [Hunter]  Age:31  Lvl:3  HP:12/20"), nullptr);
    EXPECT_NE(findText(t, "[Angry]"), nullptr);
    EXPECT_NE(findText(t, "Pose a question..."), nullptr);
    EXPECT_EQ(findText(t, "TRADE"), nullptr);  // no shop, no TRADE button
}

}  // namespace
