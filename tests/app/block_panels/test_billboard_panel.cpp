// The billboard panel: its rows and typing mark (recorded vertex lists), its
// owner's keys and SAVE, the reader's view, and a block broken under it.
#include <optional>

#include "input/block_edit.h"
#include "ui/panels/billboard_panel.h"

#include "block_panels_fixture.h"

namespace {

constexpr float X0 = 420, Y0 = 200;  // the panel's corner at 1280 x 720
constexpr float ROW_R = 0.15f, ROW_G = 0.1f, ROW_B = 0.05f;

struct Billboard : BlockPanelGame {
    std::vector<Text> texts() const {
        std::vector<float> rects, glyphs;
        buildBillboardPanel(1280, 720, -1, -1, rects, glyphs);
        return textsOf(glyphs);
    }
    std::vector<Text> rows() const { return withColour(texts(), ROW_R, ROW_G, ROW_B); }
};

// The typing mark as drawn: the grey "_" of the owner's panel.
std::optional<Text> markOf(const std::vector<Text>& ts) {
    for (const Text& t : ts)
        if (t.s == "_" && near(t.r, 0.3f) && near(t.a, 0.8f)) return t;
    return std::nullopt;
}

TEST_F(Billboard, TheSlotsAreTheGamesOwn) {
    EXPECT_TRUE(static_cast<bool>(g_inputHooks.billboardKeys));
    EXPECT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Billboard)]));
}

TEST_F(Billboard, LinesAreCutIntoRowsOfFiftyAndStopAfterFourteenRows) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<size_t> rowLengths;
    };
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "line" + std::to_string(i) + (i < 19 ? "\n" : "");
    const Case cases[] = {
        {"120 characters in one line", std::string(120, 'a'), {50, 50, 20}},
        {"exactly 50", std::string(50, 'b'), {50}},
        {"20 short lines", twenty, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6}},
        // A long line in progress is finished past the fourteenth row.
        {"13 lines then a long one", std::string(13, '\n') + std::string(120, 'c'),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 20}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> r = billboardRows(c.text);
        std::vector<size_t> lengths;
        for (const std::string& s : r) lengths.push_back(s.size());
        EXPECT_EQ(lengths, c.rowLengths) << c.what;
    }
}

TEST_F(Billboard, TheReaderSeesRowsOfTheTextSixteenPixelsApart) {
    world.setBillboard(CELL, "Ann", std::string(120, 'x'));
    openOn(B_BILLBOARD);
    ASSERT_TRUE(g_billboardOpen);
    ASSERT_FALSE(g_billboardIsOwner);
    const std::vector<Text> r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].s, std::string(50, 'x'));
    EXPECT_EQ(r[2].s, std::string(20, 'x'));
    EXPECT_FLOAT_EQ(r[0].x, X0 + 12);
    EXPECT_FLOAT_EQ(r[0].y, Y0 + 278);
    EXPECT_FLOAT_EQ(r[2].y, Y0 + 278 - 32);
    EXPECT_TRUE(shows(texts(), "[Read Only]"));
    EXPECT_FALSE(shows(texts(), "SAVE"));
    EXPECT_FALSE(markOf(texts()));
}

// The mark stands after the last character of the last row, 8 pixels a
// character like the row's own glyphs (it once moved 7 pixels a byte of the
// whole buffer, newlines counted, and landed on the row's letters).
TEST_F(Billboard, TheTypingMarkStandsAfterTheLastRowsLastCharacter) {
    openOn(B_BILLBOARD);  // placed by nobody: the first opener gets it
    ASSERT_TRUE(g_billboardIsOwner);
    struct Case {
        std::string text;
        float x, y;
    };
    const Case cases[] = {
        {"", X0 + 12, Y0 + 278},
        {"ab\ncd", X0 + 12 + 8 * 2, Y0 + 262},
        {std::string(49, 'a') + "\n" + "bb", X0 + 12 + 8 * 2, Y0 + 262},
        {std::string(120, 'a'), X0 + 12 + 8 * 20, Y0 + 278 - 32},
        {std::string(50, 'a'), X0 + 12 + 8 * 50, Y0 + 278},
        {"ab\n", X0 + 12, Y0 + 262},
    };
    for (const Case& c : cases) {
        g_billboardEditBuf = c.text;
        const std::optional<Text> m = markOf(texts());
        ASSERT_TRUE(m) << c.text;
        EXPECT_FLOAT_EQ(m->x, c.x) << c.text;
        EXPECT_FLOAT_EQ(m->y, c.y) << c.text;
    }
}

TEST_F(Billboard, TheOwnerTypesBreaksLinesAndSavesWithEnter) {
    openOn(B_BILLBOARD);
    EXPECT_EQ(g_billboardEditBuf, "") << "the E that opened the panel is no text";
    type("Hi");
    key(GLFW_KEY_ENTER, GLFW_MOD_SHIFT);
    type("there");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_billboardEditBuf, "Hi\nther");
    EXPECT_TRUE(g_billboardOpen);
    key(GLFW_KEY_KP_ENTER);
    EXPECT_FALSE(g_billboardOpen);
    ASSERT_NE(world.getBillboard(CELL), nullptr);
    EXPECT_EQ(world.getBillboard(CELL)->text, "Hi\nther");
    EXPECT_EQ(world.getBillboard(CELL)->owner, "Player");
}

TEST_F(Billboard, AFullTextTakesNoNewlineAndNoCharacter) {
    openOn(B_BILLBOARD);
    g_billboardEditBuf = std::string(255, 'a');
    key(GLFW_KEY_ENTER, GLFW_MOD_SHIFT);
    EXPECT_EQ(g_billboardEditBuf.size(), 256u);
    key(GLFW_KEY_ENTER, GLFW_MOD_SHIFT);
    type("z");
    EXPECT_EQ(g_billboardEditBuf, std::string(255, 'a') + "\n");
}

TEST_F(Billboard, EscapeAndCloseDropTheEditsSaveKeepsThem) {
    world.setBillboard(CELL, "Player", "old");
    openOn(B_BILLBOARD);
    type("er");
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL)->text, "old");

    openOn(B_BILLBOARD);
    EXPECT_EQ(g_billboardEditBuf, "old") << "the next opening reloads the record";
    type("!");
    const BillboardPanelLayout l = billboardPanelLayout(1280, 720);
    press(l.close());
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL)->text, "old");

    openOn(B_BILLBOARD);
    type("!");
    press(l.save());
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL)->text, "old!");
}

TEST_F(Billboard, AReaderCannotChangeItAndEnterCloses) {
    world.setBillboard(CELL, "Ann", "Sign");
    openOn(B_BILLBOARD);
    type("graffiti");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(g_billboardEditBuf, "");
    // SAVE is not there for a reader: a press where it would be does nothing.
    press(billboardPanelLayout(1280, 720).save());
    EXPECT_TRUE(g_billboardOpen);
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL)->text, "Sign");
    EXPECT_EQ(world.getBillboard(CELL)->owner, "Ann");
    // CLOSE is there for a reader too.
    openOn(B_BILLBOARD);
    ASSERT_TRUE(g_billboardOpen);
    press(billboardPanelLayout(1280, 720).close());
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL)->text, "Sign");
}

TEST_F(Billboard, SaveAfterTheBlockWasBrokenJustCloses) {
    openOn(B_BILLBOARD);
    type("lost");
    // The block goes the way the break click takes it.
    EditOptions opt;
    opt.checkProtection = false;
    ASSERT_EQ(playerEdit(world, CELL, B_AIR, opt), EditResult::Done);
    ASSERT_EQ(world.getBillboard(CELL), nullptr);
    press(billboardPanelLayout(1280, 720).save());
    EXPECT_FALSE(g_billboardOpen);
    EXPECT_EQ(world.getBillboard(CELL), nullptr) << "no record is made again for a broken block";
}

}  // namespace
