// The action block panel: template rows, the last reply's line, SAVE and
// CLOSE, keys; and another owner's block firing once per cooldown.
#include "core/pending_callbacks.h"
#include "story/action_block_prompt.h"
#include "story/ollama_ai.h"
#include "ui/panels/action_block_panel.h"

#include "block_panels_fixture.h"

namespace {

constexpr float ACTION_BLOCK_PANEL_X0 = 390, ACTION_BLOCK_PANEL_Y0 = 210;  // the panel's corner at 1280 x 720

// Reads the panel back from the glyphs it draws. Template rows are told apart from other text by
// colour alone, so a change of that colour in the panel makes templateRows come back empty.
struct ActionBlock : BlockPanelGame {
    std::vector<Text> texts() const {
        std::vector<float> rects, glyphs;
        buildActionBlockPanel(1280, 720, -1, -1, rects, glyphs);
        return textsOf(glyphs);
    }
    std::vector<Text> templateRows() const { return withColour(texts(), 0.9f, 0.9f, 0.7f); }
};

// SetUp has called installBlockPanels; a std::function left empty would convert to false.
TEST_F(ActionBlock, TheSlotsAreTheGamesOwn) {
    EXPECT_TRUE(static_cast<bool>(g_inputHooks.actionBlockKeys));
    EXPECT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::ActionBlock)]));
}

// The mark "_" takes up a place like a letter: 54 letters and the mark fill one row of 55, while
// 55 letters push the mark to a row of its own.
TEST_F(ActionBlock, TheTemplateAndItsMarkAreCutIntoRowsOfFiftyFive) {
    struct Case {
        size_t length;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, {"_"}},
        {54, {std::string(54, 'a') + "_"}},
        {55, {std::string(55, 'a'), "_"}},
        {512, {}},  // ten rows, checked below
    };
    for (const Case& c : cases) {
        g_actionBlockBuf = std::string(c.length, 'a');
        const std::vector<Text> r = templateRows();
        if (c.length == 512) {
            // 512 letters and the mark are 513 = 9 * 55 + 18, so the tenth row holds 17 letters
            // and the mark.
            ASSERT_EQ(r.size(), 10u);
            EXPECT_EQ(r[9].s, std::string(512 - 9 * 55, 'a') + "_");
            EXPECT_FLOAT_EQ(r[9].y, ACTION_BLOCK_PANEL_Y0 + 240 - 9 * 15);
            continue;
        }
        ASSERT_EQ(r.size(), c.rows.size()) << c.length;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].s, c.rows[i]) << c.length;
            EXPECT_FLOAT_EQ(r[i].x, ACTION_BLOCK_PANEL_X0 + 12);
            EXPECT_FLOAT_EQ(r[i].y, ACTION_BLOCK_PANEL_Y0 + 240 - 15.0f * static_cast<float>(i));
        }
    }
}

// The reply's line ends inside the 500-pixel panel: 70 characters at 6.8
// pixels (it once held 90, 612 pixels, and ran past the panel's edge).
TEST_F(ActionBlock, TheLastResponseLine) {
    struct Case {
        std::string reply;
        std::string shown;  // empty: neither line is drawn
    };
    // A reply of 71 is cut to 67 letters and three dots, 70 again; 70 itself stays whole.
    const Case cases[] = {
        {"", ""},
        {std::string(70, 'r'), std::string(70, 'r')},
        {std::string(71, 'r'), std::string(67, 'r') + "..."},
        {std::string(256, 'r'), std::string(67, 'r') + "..."},
    };
    for (const Case& c : cases) {
        g_actionBlockLastResponse = c.reply;
        const std::vector<Text> ts = texts();
        EXPECT_EQ(shows(ts, "Last response:"), !c.shown.empty()) << c.reply.size();
        const std::vector<Text> line = withColour(ts, 0.8f, 0.9f, 0.7f);
        if (c.shown.empty()) {
            EXPECT_TRUE(line.empty());
            continue;
        }
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].s, c.shown);
        EXPECT_FLOAT_EQ(line[0].y, ACTION_BLOCK_PANEL_Y0 + 46);
        // The right limit is 390 + 500 - 10 = 880; the 0.01 allows for float rounding.
        EXPECT_LE(line[0].right(), ACTION_BLOCK_PANEL_X0 + 500 - 10 + 0.01f) << c.reply.size();
    }
}

TEST_F(ActionBlock, TheOwnerEditsAndSaves) {
    openOn(B_ACTION_BLOCK);
    ASSERT_TRUE(g_actionBlockOpen);
    const std::string tmpl = "Describe what is happening near {PLAYER} in the world in 1 sentence.";
    EXPECT_EQ(g_actionBlockBuf, tmpl) << "the E that opened the panel is no text";
    // The edits replace the template's final full stop with "!", so a single comparison shows that
    // both Backspace and typing reached the buffer.
    key(GLFW_KEY_BACKSPACE);
    type("!");
    key(GLFW_KEY_ENTER);  // does nothing
    EXPECT_TRUE(g_actionBlockOpen);
    press(actionBlockPanelLayout(1280, 720).save());
    EXPECT_FALSE(g_actionBlockOpen);
    EXPECT_EQ(world.getActionBlock(CELL)->promptTemplate, tmpl.substr(0, tmpl.size() - 1) + "!");

    // Escape and CLOSE must both drop the added text. The one check at the end covers them, since
    // either of them saving would leave " more" in the block.
    openOn(B_ACTION_BLOCK);
    type(" more");
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_actionBlockOpen);
    openOn(B_ACTION_BLOCK);
    type(" more");
    press(actionBlockPanelLayout(1280, 720).close());
    EXPECT_EQ(world.getActionBlock(CELL)->promptTemplate, tmpl.substr(0, tmpl.size() - 1) + "!");
}

TEST_F(ActionBlock, The513thCharacterIsRefused) {
    openOn(B_ACTION_BLOCK);
    // Filled directly after opening, so b is the 512th character and is kept, and c is the 513th.
    g_actionBlockBuf = std::string(511, 'a');
    type("bc");
    EXPECT_EQ(g_actionBlockBuf, std::string(511, 'a') + "b");
}

TEST_F(ActionBlock, AnotherOwnersBlockFiresAgainOnlyAfterItsCooldown) {
    int fired = 0;
    // Stands in for the model and replies within the call, so the response can be checked straight
    // after the key press.
    g_useHooks.fireActionBlockPrompt = [&](const std::string&, const std::string&, const std::string&,
                                           std::function<void(const std::string&)> reply) {
        ++fired;
        reply("Reply " + std::to_string(fired));
    };
    World::ActionBlockData d;
    // An owner other than the player makes E fire the prompt instead of opening the editor.
    d.owner = "Ann";
    d.promptTemplate = "Hello {PLAYER}";
    world.setActionBlock(CELL, d);
    const glm::vec3 feet(0.5f, Y + 1.0f, 0.5f);

    openOn(B_ACTION_BLOCK);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(g_actionBlockOpen) << "another owner's block opens no panel";
    EXPECT_EQ(g_actionBlockLastResponse, "Reply 1");
    // Nine seconds in steps of one, then 1.5 more: the cooldown must outlast 9 s and be over by
    // 10.5 s.
    for (int i = 0; i < 9; ++i) world.update(feet, 1.0f);
    openOn(B_ACTION_BLOCK);
    EXPECT_EQ(fired, 1) << "9 s: still cooling down";
    world.update(feet, 1.5f);
    EXPECT_FLOAT_EQ(world.getActionBlock(CELL)->cooldownLeft, 0.0f) << "never below 0";
    openOn(B_ACTION_BLOCK);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(g_actionBlockLastResponse, "Reply 2");
}

TEST_F(ActionBlock, OfflineTheLastResponseStaysEmpty) {
    // The game's own prompt slot with no model server: the reply is empty.
    reopenPendingCallbacks();
    OllamaAI::get()->available = false;
    installActionBlockPrompt();
    World::ActionBlockData d;
    d.owner = "Ann";
    world.setActionBlock(CELL, d);
    openOn(B_ACTION_BLOCK);
    // Drained before the check, so that an empty response is the real outcome and not a reply
    // still waiting in the queue.
    for (int i = 0; i < 3; ++i) drainPendingCallbacks();
    EXPECT_EQ(g_actionBlockLastResponse, "");
    EXPECT_FALSE(shows(texts(), "Last response:"));
}

}  // namespace
