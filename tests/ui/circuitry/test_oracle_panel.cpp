// The oracle panel: its drawing (recorded vertex lists), keys, presses, and
// where a generated game goes.
#include <GLFW/glfw3.h>

#include "circuitry/circuitry.h"
#include "circuitry/oracle_arcade.h"
#include "ui/circuitry/oracle_panel.h"
#include "ui/hud/hud_probe.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "input/use/use_state.h"
#include "circuitry/oracle/oracle_fixture.h"
#include "story/arcade_generation.h"
#include "support/left_press.h"

namespace {

// The fixture's layouts, draws and presses share this one window size, so a box taken from
// layout() is where the press lands. A new helper must use the same pair.
constexpr int ORACLE_W = 1280, ORACLE_H = 720;
const glm::ivec3 ORACLE{0, 60, 0};

// The panel keeps its state in globals, so SetUp writes a known starting value into each one and
// TearDown clears what could leak into the next test. The base fixture is set up first and torn
// down last, because the work in between still needs it.
struct OraclePanel : OracleTest {
    void SetUp() override {
        OracleTest::SetUp();
        Circuitry::get().scriptSources.clear();
        g_oraclePos = ORACLE;
        g_oracleOpen = true;
        g_oracleInput.clear();
        g_oracleResponse = "Ask the oracle...";
        g_oracleWaiting = false;
        g_cursorIcon = 0;
        // The measured signal is kept for half a second, so without this a value from an earlier
        // test could be returned here.
        resetOraclePanelSignal();
    }
    void TearDown() override {
        // Queued replies write to the panel's globals and to the script sources. They have to run
        // before those are cleared, or they would land in the next test.
        drainPendingCallbacks();
        Circuitry::get().scriptSources.clear();
        g_oracleOpen = g_oracleWaiting = false;
        g_oracleInput.clear();
        g_cursorIcon = 0;
        OracleTest::TearDown();
    }
    std::vector<float> rects, glyphs;
    // Returns the texts and leaves the raw vertices in rects and glyphs, which hold the latest
    // draw only. Drawing can also change g_cursorIcon, depending on the mouse position.
    std::vector<Text> draw(float s, float mx = 0, float my = 0) {
        rects.clear();
        glyphs.clear();
        buildOracleUI(ORACLE_W, ORACLE_H, s, mx, my, rects, glyphs);
        return textsOf(glyphs);
    }
    // The answer area's lines, top first.
    std::vector<std::string> answerLines(float s = 1.0f) {
        // Picks the lines by position: those starting 16 right of the panel's left edge and
        // between 50 and 162 below its top. Moving the answer text in the panel means changing
        // these numbers too.
        const OraclePanelLayout l = oraclePanelLayout(ORACLE_W, ORACLE_H);
        std::vector<std::string> out;
        for (const Text& t : draw(s))
            if (near(t.x, l.x0 + 16) && t.y <= l.y0 + 162 + 0.5f && t.y >= l.y0 + 50) out.push_back(t.s);
        return out;
    }
    void key(int k) { oraclePanelKeys(k, GLFW_PRESS, 0); }
    void type(const std::string& s) {
        // The cast keeps a byte above 127 from becoming a negative value and then a huge code
        // point. Each byte is sent as one character, so this suits ASCII text only.
        for (char c : s) charCallback(nullptr, static_cast<unsigned char>(c));
    }
    void press(const PmBtn& b) { oraclePanelClick(leftPressIn(b, ORACLE_W, ORACLE_H)); }
    OraclePanelLayout layout() const { return oraclePanelLayout(ORACLE_W, ORACLE_H); }
    // Full signal: answers come unscrambled.
    void twoUplinks() {
        // An uplink adds 0.3 to the base signal of 0.4, so two of them give 0.4 + 0.3 + 0.3 = 1.0.
        poke(world, ORACLE.x, ORACLE.y, ORACLE.z + 2, B_SATELLITE_UPLINK);
        poke(world, ORACLE.x, ORACLE.y, ORACLE.z - 2, B_SATELLITE_UPLINK);
    }
    // Compares whole strings, so a scrambled answer does not match. Tests that use it call
    // twoUplinks() first.
    static bool isProphecy(const std::string& s) {
        for (const char* f : ORACLE_FALLBACKS)
            if (s == f) return true;
        return false;
    }
};

TEST_F(OraclePanel, SignalLineShowsPercentInItsColour) {
    const OraclePanelLayout l = layout();
    const struct {
        float s;
        const char* text;
        // The colour follows the signal s as red 1 - 0.4s, green s and blue 0.5s. At 0.4 that is
        // 0.84, 0.4 and 0.2.
        float r, g, b;
    } rows[] = {{1.0f, "SIGNAL: 100%", 0.6f, 1.0f, 0.5f}, {0.4f, "SIGNAL: 40%", 0.84f, 0.4f, 0.2f},
                {0.7f, "SIGNAL: 70%", 0.72f, 0.7f, 0.35f}};
    for (const auto& r : rows) {
        const std::vector<Text> ts = draw(r.s);
        const Text* t = findText(ts, r.text);
        ASSERT_NE(t, nullptr) << r.text;
        EXPECT_FLOAT_EQ(t->x, l.x0 + 12);
        EXPECT_FLOAT_EQ(t->y, l.y0 + 268);
        EXPECT_TRUE(near(t->r, r.r) && near(t->g, r.g) && near(t->b, r.b)) << r.text;
    }
    const std::vector<Text> ts = draw(1.0f);
    for (const char* s : {" ORACLE TERMINAL ", "QUERY:", "_", "Ask the oracle..."})
        EXPECT_NE(findText(ts, s), nullptr) << s;
    // Every button holds its whole label, and none lies over the answer
    // area or another button.
    const struct {
        PmBtn box;
        const char* label;
    } buttons[] = {{l.ask(), "ASK [ENTER]"}, {l.arcade(), "ARCADE GAME"}, {l.close(), "CLOSE [ESC]"}};
    // Boxes that only share an edge count as apart, hence <= and not <.
    auto apart = [](const PmBtn& a, const PmBtn& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (const auto& b : buttons) {
        const Text* t = findText(ts, b.label);
        ASSERT_NE(t, nullptr) << b.label;
        // A glyph is 8 units high before scaling, so the label's bottom edge is y + 8 * scale.
        EXPECT_TRUE(t->x >= b.box.x && t->right() <= b.box.x + b.box.w && t->y >= b.box.y &&
                    t->y + 8 * t->scale <= b.box.y + b.box.h)
            << b.label;
        EXPECT_TRUE(apart(b.box, l.answerArea())) << b.label;
        EXPECT_TRUE(b.box.x >= l.x0 && b.box.x + b.box.w <= l.x0 + 520) << b.label;
        // The addresses are compared so that a button is not tested against itself, which would
        // always overlap.
        for (const auto& o : buttons)
            if (&o != &b) EXPECT_TRUE(apart(b.box, o.box)) << b.label << " / " << o.label;
    }
    // The panel's frame is the first rectangle.
    const std::vector<Box> boxes = boxesOf(rects);
    ASSERT_FALSE(boxes.empty());
    EXPECT_FLOAT_EQ(boxes[0].x, l.x0);
    EXPECT_FLOAT_EQ(boxes[0].w, 520);
    EXPECT_FLOAT_EQ(boxes[0].h, 320);
}

TEST_F(OraclePanel, TheWorldsSignalReachesThePanelAndIsKeptHalfASecond) {
    // The argument is the time in seconds. With nothing built near the terminal the signal is 0.4,
    // and this call starts the half second for which it is kept.
    EXPECT_FLOAT_EQ(oraclePanelSignal(10.0f), 0.4f);
    // A rack poked in without a block write is seen only after half a second.
    poke(world, ORACLE.x + 1, ORACLE.y, ORACLE.z, B_SERVER_RACK);
    EXPECT_FLOAT_EQ(oraclePanelSignal(10.4f), 0.4f);
    // Exactly half a second after the first measurement the value is taken again, and the rack
    // adds 0.1.
    EXPECT_FLOAT_EQ(oraclePanelSignal(10.5f), 0.5f);
    // A block write is seen at once.
    world.setBlock(ORACLE.x + 2, ORACLE.y, ORACLE.z, B_SATELLITE_UPLINK);
    // Only 0.1 s has passed since the last measurement, so 0.5 + 0.3 = 0.8 can show only if the
    // block write dropped the kept value.
    EXPECT_FLOAT_EQ(oraclePanelSignal(10.6f), 0.8f);
    // Another terminal is measured at once too.
    g_oraclePos = ORACLE + glm::ivec3(40, 0, 0);
    // Still within half a second of the last measurement, so the changed position is what forces a
    // new one. Forty blocks away, the rack and the uplink no longer count.
    EXPECT_FLOAT_EQ(oraclePanelSignal(10.7f), 0.4f);
}

TEST_F(OraclePanel, AnswersWrapAtFiftyEightAndShowEightLines) {
    std::string text;
    // Nine of these words take 9 * 5 + 8 = 53 characters and a tenth would make 59, so a line
    // holds nine. A hundred words need twelve lines, of which eight are shown.
    for (int i = 0; i < 100; ++i) text += "word" + std::to_string(i % 10) + " ";
    g_oracleResponse = text;
    const std::vector<std::string> lines = answerLines();
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& l : lines) EXPECT_LE(l.size(), 58u);
    EXPECT_EQ(oracleAnswerLines(text).size(), 8u);
    EXPECT_GT(wrapText(text, 58).size(), 8u);
    // Folded for the font.
    g_oracleResponse = "Fate \xe2\x80\x94 and \xe2\x80\x9c" "fire\xe2\x80\x9d\xe2\x80\xa6";
    EXPECT_EQ(answerLines(), (std::vector<std::string>{"Fate - and \"fire\"..."}));
    // The waiting text replaces the answer on screen while g_oracleResponse keeps its value.
    g_oracleWaiting = true;
    EXPECT_EQ(answerLines(), (std::vector<std::string>{"Consulting the oracle..."}));
}

TEST_F(OraclePanel, TheLongestQuestionAndAnswerStayInTheirBoxes) {
    // A full question (120 characters) and an answer whose word is longer
    // than a line, at the large and the small window: every text inside the
    // panel, the question in its field, the answer in its area.
    type(std::string(119, 'q') + "Z");
    g_oracleResponse = "The " + std::string(200, 'x') + " comes.";
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1280, 720}, Window{960, 540}}) {
        std::vector<float> r, g;
        buildOracleUI(win.w, win.h, 1.0f, 0, 0, r, g);
        const OraclePanelLayout l = oraclePanelLayout(win.w, win.h);
        const PmBtn panel{l.x0, l.y0, 520, 320}, field = l.queryField(), area = l.answerArea();
        auto inside = [](const Text& t, const PmBtn& b) {
            return t.x >= b.x && t.right() <= b.x + b.w && t.y >= b.y && t.y + 8 * t.scale <= b.y + b.h;
        };
        bool sawQuestion = false;
        int answerLines = 0;
        for (const Text& t : textsOf(g)) {
            EXPECT_TRUE(inside(t, panel)) << win.w << ": \"" << t.s << "\" ends at " << t.right() - l.x0;
            // The question is recognised by its row, 212 below the panel's top. sawQuestion makes
            // the test fail if that row moves, instead of skipping the checks.
            if (near(t.y, l.y0 + 212)) {
                sawQuestion = true;
                EXPECT_TRUE(inside(t, field)) << win.w << ": the question ends at " << t.right() - l.x0;
                EXPECT_EQ(t.s.substr(t.s.size() - 2), "Z_") << "the end of the question and the caret show";
            } else if (t.y >= area.y && t.y < area.y + area.h) {
                ++answerLines;
                EXPECT_TRUE(inside(t, area)) << win.w << ": \"" << t.s << "\"";
            }
        }
        EXPECT_TRUE(sawQuestion);
        // The long word cannot share a line with its neighbours, so "The", the shortened word and
        // "comes." take at least three.
        EXPECT_GE(answerLines, 3);
    }
    EXPECT_EQ(oracleFieldText("ask"), "ask_");
    EXPECT_EQ(oracleFieldText(std::string(60, 'a')), std::string(60, 'a') + "_");
    // A word over 58 characters is cut to 56 plus two dots, which is again 58.
    EXPECT_EQ(oracleAnswerLines(std::string(59, 'x')), std::vector<std::string>{std::string(56, 'x') + ".."});
}

TEST_F(OraclePanel, CursorKindOverTheFieldAndTheAnswer) {
    const OraclePanelLayout l = layout();
    draw(1.0f, l.x0 + 100, l.y0 + 220);
    EXPECT_EQ(g_cursorIcon, 1);
    // Drawing leaves an icon that is already set alone, as the case with 3 below shows, so it must
    // be cleared before the next position is tried.
    g_cursorIcon = 0;
    draw(1.0f, l.x0 + 100, l.y0 + 100);
    EXPECT_EQ(g_cursorIcon, 2);
    g_cursorIcon = 3;
    draw(1.0f, l.x0 + 100, l.y0 + 100);
    EXPECT_EQ(g_cursorIcon, 3);
    g_cursorIcon = 0;
    draw(1.0f, l.x0 + 5, l.y0 + 100);
    EXPECT_EQ(g_cursorIcon, 0);
}

TEST_F(OraclePanel, TypingBackspaceAndTheFullField) {
    type(std::string(125, 'q'));
    EXPECT_EQ(g_oracleInput.size(), 120u);
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_oracleInput.size(), 119u);
    type("zy");
    // One place was free after the backspace: z takes it as the 120th character and y is dropped.
    EXPECT_EQ(g_oracleInput, std::string(119, 'q') + "z");
    g_oracleWaiting = true;
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_oracleInput.size(), 119u) << "Backspace works while waiting too";
    key(GLFW_KEY_A);
    EXPECT_TRUE(g_oracleOpen);
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_oracleOpen);
}

TEST_F(OraclePanel, EmptyQuestionDoesNothing) {
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        if (way == 0) press(layout().ask());
        if (way == 1) key(GLFW_KEY_ENTER);
        if (way == 2) key(GLFW_KEY_KP_ENTER);
        if (way == 3) press(layout().arcade());
        EXPECT_FALSE(g_oracleWaiting);
        EXPECT_EQ(g_oracleResponse, "Ask the oracle...");
        // A request sent by mistake would change the response only when its reply is drained, so
        // the text is checked again afterwards.
        drainPendingCallbacks();
        EXPECT_EQ(g_oracleResponse, "Ask the oracle...");
    }
}

TEST_F(OraclePanel, AskingWaitsThenTheProphecyArrivesAtTheDrain) {
    twoUplinks();
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        type("Will I find iron?");
        if (way == 0) press(layout().ask());
        if (way == 1) key(GLFW_KEY_ENTER);
        if (way == 2) key(GLFW_KEY_KP_ENTER);
        EXPECT_EQ(g_oracleInput, "");
        EXPECT_TRUE(g_oracleWaiting);
        EXPECT_EQ(g_oracleResponse, "Awaiting oracle...");
        // A second question waits in the field; Enter does not send it.
        type("And gold?");
        EXPECT_EQ(g_oracleInput, "") << "typing is blocked while waiting";
        // Set directly because typing is blocked here. It gives Enter something to send, so that
        // only the waiting flag can hold it back.
        g_oracleInput = "And gold?";
        key(GLFW_KEY_ENTER);
        EXPECT_EQ(g_oracleInput, "And gold?");
        drainPendingCallbacks();
        EXPECT_FALSE(g_oracleWaiting);
        EXPECT_TRUE(isProphecy(g_oracleResponse)) << g_oracleResponse;
        // Typing appends to the field, so the leftover question must go before the next way is
        // tried.
        g_oracleInput.clear();
    }
}

TEST_F(OraclePanel, CloseButtonClosesAndOtherPressesDoNothing) {
    ClickEvent ev;
    // Button 1 is the right button in GLFW and action 1 a press. The position lies on the close
    // button, so only the button can be why nothing happens.
    ev.button = 1;
    ev.action = 1;
    ev.fbW = ORACLE_W;
    ev.fbH = ORACLE_H;
    ev.mx = layout().close().x + 5;
    ev.my = layout().close().y + 5;
    oraclePanelClick(ev);
    EXPECT_TRUE(g_oracleOpen) << "a right press is not the panel's";
    press(layout().close());
    EXPECT_FALSE(g_oracleOpen);
}

TEST_F(OraclePanel, GeneratedGameGoesOnlyIntoAnEmptyTerminalOfTheAsker) {
    Circuitry& c = Circuitry::get();
    const glm::ivec3 mine = ORACLE + glm::ivec3(1, 0, 0);
    const glm::ivec3 empty = ORACLE + glm::ivec3(3, 1, 2);
    // Six blocks along x is just outside the search box, while the terminal placed at -5 further
    // down is still inside.
    const glm::ivec3 far = ORACLE + glm::ivec3(6, 0, 0);
    for (glm::ivec3 p : {mine, empty, far}) poke(world, p.x, p.y, p.z, B_SCRIPT_TERMINAL);
    c.scriptSources[mine] = "print 42\n";
    c.scriptSources[empty] = "";

    type("falling rocks");
    press(layout().arcade());
    EXPECT_TRUE(g_oracleWaiting);
    EXPECT_EQ(g_oracleResponse, "Oracle is composing a game...");
    // Meanwhile the panel is opened on another terminal far away.
    g_oraclePos = ORACLE + glm::ivec3(40, 0, 0);
    drainPendingCallbacks();
    EXPECT_FALSE(g_oracleWaiting);
    EXPECT_EQ(g_oracleResponse, "Arcade game ready! Load it at a Script Terminal.");
    EXPECT_EQ(c.scriptSources[mine], "print 42\n") << "a player's program stays";
    EXPECT_EQ(c.scriptSources[empty], ARCADE_DODGE);
    // count() is used because operator[] would insert an empty entry for the terminal and hide the
    // result.
    EXPECT_EQ(c.scriptSources.count(far), 0u) << "outside the box";

    // The box has no empty terminal left: the program is dropped.
    g_oraclePos = ORACLE;
    type("Dodge");
    press(layout().arcade());
    drainPendingCallbacks();
    EXPECT_EQ(g_oracleResponse, "No empty Script Terminal nearby.");
    EXPECT_EQ(c.scriptSources[empty], ARCADE_DODGE);
    EXPECT_EQ(c.scriptSources[mine], "print 42\n");

    // A terminal without any entry is empty too; the reply is made a program.
    const glm::ivec3 fresh = ORACLE + glm::ivec3(-5, -3, -5);
    poke(world, fresh.x, fresh.y, fresh.z, B_SCRIPT_TERMINAL);
    oracleArcadeReply(ORACLE, "```\nprint 7\n```");
    // The code fence lines are stripped and the program ends in a newline.
    EXPECT_EQ(c.scriptSources[fresh], "print 7\n");
    EXPECT_EQ(g_oracleResponse, "Arcade game ready! Load it at a Script Terminal.");

    // Without a world no terminal can be looked up, and the reply must still end with a message.
    g_world = nullptr;
    oracleArcadeReply(ORACLE, "print 1");
    EXPECT_EQ(g_oracleResponse, "No empty Script Terminal nearby.");
}

TEST_F(OraclePanel, EmptyReplyReadsSilentAndReopeningAllowsASecondQuestion) {
    g_oracleWaiting = true;
    oracleAnswerReply("");
    EXPECT_EQ(g_oracleResponse, "The oracle remains silent.");
    EXPECT_FALSE(g_oracleWaiting);

    twoUplinks();
    type("Who am I?");
    key(GLFW_KEY_ENTER);
    // Reopening clears the waiting flag; the second question goes too, and
    // both answers land in the order they arrive.
    g_oracleWaiting = false;
    // Enter sends nothing while the flag is set, so it is cleared above by hand.
    type("Where am I?");
    key(GLFW_KEY_ENTER);
    // Only one drain: both were queued before it.
    drainPendingCallbacks();
    EXPECT_FALSE(g_oracleWaiting);
    EXPECT_TRUE(isProphecy(g_oracleResponse)) << g_oracleResponse;
}

}  // namespace
