/*
 * Draws the kit's buttons, framed windows, text fields, scroll lists and bars, tab strips and card
 * grids into plain float lists, then checks the quads pushed, the boxes and texts noted, and the
 * answer given to a press. Most tests make a Canvas, take a panel from it with a chosen pointer,
 * call one widget and read the result back through the small quad helpers and the canvas's layout
 * record. That record is reached through the global g_layoutRecord, so the canvas made last gets
 * the notes. Where draw order matters, the expected list is built with the lower-level pushers and
 * compared whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "kit/layout_record.h"
#include "kit/widgets/button.h"
#include "kit/widgets/card_grid.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "kit/widgets/tab_strip.h"
#include "kit/widgets/text_field.h"

namespace {

// The widgets drawn into two lists while a layout record takes their boxes.
struct Canvas {
    std::vector<float> rects, glyphs;
    LayoutRecord rec;
    // Points the global record at this canvas, and the destructor sets it to null rather than back
    // to an earlier one. With two canvases alive, as in "Canvas still, over", the notes of both
    // drawings land in the second one's record, so such tests compare rects and glyphs, which stay
    // apart.
    Canvas() { g_layoutRecord = &rec; }
    ~Canvas() { g_layoutRecord = nullptr; }
    // The default pointer lies a thousand million pixels off, outside the boxes used here, so a
    // widget drawn with it is neither hovered nor pressed. The panel writes into this canvas's own
    // lists, so it must not outlive the canvas.
    WidgetPanel panel(float x = -1.0e9f, float y = -1.0e9f, bool pressed = false) {
        return WidgetPanel{rects, glyphs, PointerState{x, y, pressed}};
    }
    // Picks the entries of one kind and keeps the order they were noted in, which lets a test say
    // "the first text is the title" or "the last button is the close box".
    std::vector<LayoutEntry> of(LayoutKind k) const {
        std::vector<LayoutEntry> out;
        for (const LayoutEntry& e : rec.entries)
            if (e.kind == k) out.push_back(e);
        return out;
    }
};

// The lower-left corner of glyph quad n, and its colour.
float glyphX(const std::vector<float>& g, size_t n) { return g[n * PM_FLOATS_PER_QUAD]; }
float glyphY(const std::vector<float>& g, size_t n) { return g[n * PM_FLOATS_PER_QUAD + 1]; }
// A vertex is eight floats: x, y, two texture coordinates, then red, green, blue and alpha. Red is
// therefore float 4 of a quad's first vertex, and alpha, read by hand further down, is float 7.
float quadRed(const std::vector<float>& l, size_t n) { return l[n * PM_FLOATS_PER_QUAD + 4]; }
// The edges of quad n: left, right, bottom (lo) and top (hi).
struct QuadEdges {
    float left, right, lo, hi;
};
// Takes the least and greatest x and y over the six vertices, so the answer does not depend on the
// winding or on which corner comes first. Starting from the first vertex instead of zero keeps a
// quad far from the origin from being stretched to it.
QuadEdges quadEdges(const std::vector<float>& l, size_t n) {
    const float* q = l.data() + n * PM_FLOATS_PER_QUAD;
    const size_t v = PM_FLOATS_PER_QUAD / 6;
    QuadEdges e{q[0], q[0], q[1], q[1]};
    for (size_t k = 0; k < 6; ++k) {
        e.lo = std::min(e.lo, q[k * v + 1]), e.hi = std::max(e.hi, q[k * v + 1]);
        e.left = std::min(e.left, q[k * v]), e.right = std::max(e.right, q[k * v]);
    }
    return e;
}

// Spans x 100 to 180 and y 50 to 80. The hit tables and label positions below are worked out from
// these numbers, so moving the box means redoing them.
const PmBtn BOX{100, 50, 80, 30};

// ---- hit tests at the edges, the same for every widget that takes a press ----

struct HitCase {
    const char* what;
    float x, y;
    bool pressed;  // the button went down
    bool hit;
};
// The edges belong to the box: 180 and 80 themselves hit, while a tenth of a pixel beyond misses.
// The row without a press stands in the middle of the box, so hovering alone must not answer, and
// the last row is a press with the pointer far away.
const HitCase EDGE_CASES[] = {
    {"lower-left corner", 100, 50, true, true},
    {"upper-right corner", 180, 80, true, true},
    {"middle", 140, 65, true, true},
    {"just left", 99.9f, 65, true, false},
    {"just right", 180.1f, 65, true, false},
    {"just below", 140, 49.9f, true, false},
    {"just above", 140, 80.1f, true, false},
    {"over it, no press", 140, 65, false, false},
    {"no pointer", -1.0e9f, -1.0e9f, true, false},
};

TEST(WidgetsTest, ButtonAnswersAPressOnTheRectangleItDraws) {
    for (bool bevel : {true, false})
        for (const HitCase& c : EDGE_CASES) {
            // A fresh canvas for each case keeps the record down to this one button; a shared one
            // would add up boxes and fail the count of 1.
            Canvas cv;
            WidgetPanel p = cv.panel(c.x, c.y, c.pressed);
            ButtonFace f;
            f.bevel = bevel;
            EXPECT_EQ(button(p, BOX, "OK", f), c.hit) << c.what << (bevel ? " (bevel)" : " (flat)");
            // The press and the picture share one rectangle: the box noted is the one hit-tested.
            const auto boxes = cv.of(LayoutKind::Button);
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].x, BOX.x);
            EXPECT_EQ(boxes[0].y, BOX.y);
            EXPECT_EQ(boxes[0].w, BOX.w);
            EXPECT_EQ(boxes[0].h, BOX.h);
        }
}

TEST(WidgetsTest, FlatButtonPushesWhatTheRectAndTextPushersPush) {
    ButtonFace f;
    f.bevel = false;
    f.fill[0] = 0.3f, f.fill[1] = 0.2f, f.fill[2] = 0.1f, f.fill[3] = 0.8f;
    f.centred = false;
    // With centring off these are measured from the box's lower-left corner, so the text lands at
    // 116, 58. The room to its right is 80 - 16 = 64 pixels and "ON" at scale 1.2 takes 19.2, so
    // it is drawn uncut and can be compared with a plain text push.
    f.textDx = 16, f.textDy = 8;
    f.textScale = 1.2f;
    f.text[0] = 0.5f;
    Canvas cv;
    WidgetPanel p = cv.panel();
    button(p, BOX, "ON", f);
    std::vector<float> rects, glyphs;
    // The same picture pushed by hand into separate lists. Comparing whole lists also fixes the
    // texture coordinates, the colours and the order of the floats, not just the corners.
    pm_pushRect(rects, BOX.x, BOX.y, BOX.w, BOX.h, 0.3f, 0.2f, 0.1f, 0.8f);
    pm_pushText(glyphs, "ON", BOX.x + 16, BOX.y + 8, 1.2f, 0.5f, 1, 1, 1);
    EXPECT_EQ(cv.rects, rects);
    EXPECT_EQ(cv.glyphs, glyphs);
}

TEST(WidgetsTest, FlatButtonNotesItsBoxTheWayItsPanelCountsY) {
    ButtonFace f;
    f.bevel = false;
    f.centred = false;
    f.textDx = 5, f.textDy = 7;
    struct {
        // Both rows draw the same button at y 50; what differs is how the record must turn that y
        // into its own upward count. A y-down box becomes 720 - 50 - 30 = 640, and its text 720 -
        // 57 - 8 = 655, which still lies between 640 and 670.
        const char* what;
        bool yDown;
        float boxY, textY;  // as the record holds them, y up
    } cases[] = {
        {"y up", false, 50, 57},
        // Counted down from the top of a 720-high window: the box's top edge
        // at 50 is 670 up, its foot 640; the text's top edge 57 down.
        {"y down", true, 640, 720 - 57 - 8},
    };
    for (const auto& c : cases) {
        Canvas cv;
        // The record needs the window's height to turn a y counted downward into one counted
        // upward.
        cv.rec.windowH = 720;
        WidgetPanel p = cv.panel();
        // A button has no direction setting of its own; it follows the text style of the panel it
        // is drawn on, for its box as well as its label.
        p.textStyle.yDown = c.yDown;
        button(p, BOX, "X", f);
        const auto boxes = cv.of(LayoutKind::Button);
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].y, c.boxY) << c.what;
        EXPECT_EQ(texts[0].y, c.textY) << c.what;
        // Either way the label stands inside its button.
        EXPECT_GE(texts[0].y, boxes[0].y) << c.what;
        EXPECT_LE(texts[0].y + texts[0].h, boxes[0].y + boxes[0].h) << c.what;
    }
}

TEST(WidgetsTest, BevelButtonLightensAndTakesItsHoverColourUnderThePointer) {
    ButtonFace f;
    f.fill[0] = 0.2f;
    f.text[0] = 0.92f;
    f.hoverText[0] = 1.0f;
    // Both panels are drawn with nothing pressed, so the difference is hover alone. The bevel's
    // fill goes from 0.2 to 0.28, a step of 0.08, and the label changes from its text colour to
    // its hover colour.
    Canvas still, over;
    WidgetPanel a = still.panel(), b = over.panel(140, 65);
    button(a, BOX, "GO", f);
    button(b, BOX, "GO", f);
    EXPECT_FLOAT_EQ(quadRed(still.rects, 0), 0.2f);
    EXPECT_FLOAT_EQ(quadRed(over.rects, 0), 0.28f);
    EXPECT_FLOAT_EQ(quadRed(still.glyphs, 0), 0.92f);
    EXPECT_FLOAT_EQ(quadRed(over.glyphs, 0), 1.0f);
}

TEST(WidgetsTest, FlatButtonTakesItsHoverFillOnlyWhenToldTo) {
    // Runs the four combinations of the setting and the pointer. The hover fill of 0.7 is expected
    // in just one of them, lit and over; the other three keep 0.3.
    for (bool lit : {false, true})
        for (bool over : {false, true}) {
            ButtonFace f;
            f.bevel = false;
            f.fill[0] = 0.3f;
            f.litOnHover = lit;
            f.hoverFill[0] = 0.7f;
            Canvas cv;
            WidgetPanel p = over ? cv.panel(140, 65) : cv.panel();
            // The empty label must push no glyphs, and a flat button is a single quad, so its fill
            // is quad 0.
            button(p, BOX, "", f);
            ASSERT_EQ(cv.rects.size(), static_cast<size_t>(PM_FLOATS_PER_QUAD));
            EXPECT_FLOAT_EQ(quadRed(cv.rects, 0), lit && over ? 0.7f : 0.3f) << lit << over;
            EXPECT_TRUE(cv.glyphs.empty());
        }
}

// ---- labels: centred, placed, cut to the room the button gives ----

struct LabelCase {
    const char* what;
    std::string label;
    bool centred;
    // The offset from the box's left edge and the text scale. The offset counts for placed labels;
    // centred ones work out their own x.
    float dx, scale;
    std::string shown;
    float x, y;
};
// Centred "OK" is 16 wide, so x is 100 + (80 - 16) / 2 = 132 and y is 50 + (30 - 8) / 2 = 61.
// "RESUME" at scale 2 needs 96 pixels where five glyphs of 16 fit, so two letters and the dots
// remain. Placed 16 in, a label has 64 pixels, or eight glyphs, which leaves five letters before
// the dots.
const LabelCase LABEL_CASES[] = {
    // 80 wide: 10 glyphs at scale 1, 5 at scale 2.
    {"centred", "OK", true, 0, 1, "OK", 132, 61},
    {"centred, scale 2", "RESUME", true, 0, 2, "RE...", 100, 57},
    {"centred, exact fit", "ABCDEFGHIJ", true, 0, 1, "ABCDEFGHIJ", 100, 61},
    {"centred, one over", "ABCDEFGHIJK", true, 0, 1, "ABCDEFG...", 100, 61},
    {"placed", "LOW", false, 12, 1, "LOW", 112, 54},
    {"placed, cut to the room right of it", "ABCDEFGHIJ", false, 16, 1, "ABCDE...", 116, 54},
    {"empty", "", true, 0, 1, "", 140, 61},
};

TEST(WidgetsTest, ButtonLabelIsCentredOrPlacedAndCutToFit) {
    for (const LabelCase& c : LABEL_CASES) {
        ButtonFace f;
        f.centred = c.centred;
        // The same rise of 4 is set for centred labels too, yet they are expected at 61 or 57 and
        // not at 54, so centring overrides it.
        f.textDx = c.dx, f.textDy = 4;
        f.textScale = c.scale;
        // Asks for the placing without drawing, then the button is drawn and compared with it, so
        // the two cannot drift apart.
        const ButtonLabel l = buttonLabel(BOX, c.label, f);
        EXPECT_EQ(l.text, c.shown) << c.what;
        EXPECT_FLOAT_EQ(l.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(l.y, c.y) << c.what;
        EXPECT_LE(l.x + textWidth(l.text, c.scale), BOX.x + BOX.w) << c.what;
        // What is drawn is what the label says.
        Canvas cv;
        WidgetPanel p = cv.panel();
        button(p, BOX, c.label, f);
        const auto texts = cv.of(LayoutKind::Text);
        // An empty label leaves no text note and no glyph, so the reads of glyph 0 below must be
        // skipped.
        if (c.shown.empty()) {
            EXPECT_TRUE(texts.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].text, c.shown) << c.what;
        EXPECT_FLOAT_EQ(glyphX(cv.glyphs, 0), c.x) << c.what;
        EXPECT_FLOAT_EQ(glyphY(cv.glyphs, 0), c.y) << c.what;
    }
}

// ---- the framed window and its close box ----

FramedWindowLook bevelLook() {
    FramedWindowLook l;
    l.edge = FramedWindowLook::Edge::Bevel;
    l.barHeight = 28;
    l.titleDx = 8, l.titleDrop = 22, l.titleScale = 1.4f;
    // The close box's left and lower edges stand this far in from the window's right and top. For
    // a window whose right edge is 560 and top 360, that gives 534 and 334, and a box of 22 stops
    // 4 short of both edges.
    l.closeSize = 22, l.closeRight = l.closeDrop = 26;
    l.close.bevel = true;
    return l;
}

struct WindowCase {
    const char* what;
    FramedWindowLook look;
    PmBtn close, body;
    // A bevelled ground is noted as a button, since the bevel pusher notes its box that way, while
    // a bordered one is a plain rectangle.
    LayoutKind ground;  // what the window's ground is to the layout record
};

TEST(WidgetsTest, FramedWindowLaysOutItsCloseBoxAndBody) {
    const PmBtn r{200, 100, 360, 260};
    // The window's right edge is 560 and its top 360. The default look sets its close box 28 in
    // from both, at 532 and 332, and its bar of 30 leaves a body of 230; the bevelled look's bar
    // of 28 leaves 232.
    const WindowCase cases[] = {
        {"bordered", FramedWindowLook{}, {532, 332, 24, 24}, {200, 100, 360, 230}, LayoutKind::Rect},
        {"bevelled", bevelLook(), {534, 334, 22, 22}, {200, 100, 360, 232}, LayoutKind::Button},
    };
    for (const WindowCase& c : cases) {
        // The layout can be had without drawing. Callers may place things in the body before or
        // after the window is drawn, so both answers have to agree.
        const FramedWindow laid = framedWindowLayout(r, c.look);
        Canvas cv;
        WidgetPanel p = cv.panel();
        const FramedWindow drawn = framedWindow(p, r, "TITLE", c.look);
        for (const FramedWindow& w : {laid, drawn}) {
            EXPECT_EQ(w.close.x, c.close.x) << c.what;
            EXPECT_EQ(w.close.y, c.close.y) << c.what;
            EXPECT_EQ(w.close.w, c.close.w) << c.what;
            EXPECT_EQ(w.close.h, c.close.h) << c.what;
            EXPECT_EQ(w.body.y, c.body.y) << c.what;
            EXPECT_EQ(w.body.h, c.body.h) << c.what;
        }
        EXPECT_FALSE(drawn.closePressed) << c.what;
        // The ground comes first and covers the window; the close box is a
        // button, its "X" inside it.
        ASSERT_FALSE(cv.rec.entries.empty());
        EXPECT_EQ(cv.rec.entries[0].kind, c.ground) << c.what;
        EXPECT_EQ(cv.rec.entries[0].w, r.w) << c.what;
        const auto buttons = cv.of(LayoutKind::Button);
        ASSERT_FALSE(buttons.empty()) << c.what;
        // The last button is taken because a bevelled ground is noted as a button too and comes
        // first.
        EXPECT_EQ(buttons.back().x, c.close.x) << c.what;
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[0].text, "TITLE");
        EXPECT_EQ(texts[1].text, "X");
        EXPECT_GE(texts[1].x, c.close.x) << c.what;
        EXPECT_LE(texts[1].x + texts[1].w, c.close.x + c.close.w) << c.what;
    }
}

// Quad n of a list as its box and the colour of its first vertex.
struct QuadBox {
    float x, y, w, h, r, g, b;
};
// Finds the box from the extremes of the six vertices, so either winding gives the same answer.
// The colour is read from the first vertex alone, which is enough for quads of one flat colour.
QuadBox quadBox(const std::vector<float>& l, size_t n) {
    const float* q = l.data() + n * PM_FLOATS_PER_QUAD;
    float x0 = q[0], x1 = q[0], y0 = q[1], y1 = q[1];
    for (size_t v = 1; v < 6; ++v) {
        x0 = std::min(x0, q[v * PM_FLOATS_PER_VERTEX]), x1 = std::max(x1, q[v * PM_FLOATS_PER_VERTEX]);
        y0 = std::min(y0, q[v * PM_FLOATS_PER_VERTEX + 1]), y1 = std::max(y1, q[v * PM_FLOATS_PER_VERTEX + 1]);
    }
    return {x0, y0, x1 - x0, y1 - y0, q[4], q[5], q[6]};
}
size_t quadCount(const std::vector<float>& l) { return l.size() / PM_FLOATS_PER_QUAD; }

TEST(WidgetsTest, FramedWindowEdgesMountAndBarAsLooked) {
    const PmBtn r{200, 100, 360, 260};
    // With closeSize 0 no close box is drawn, so the quad totals below count the window's own
    // parts. The looks that follow vary one or two settings at a time, mostly starting from a copy
    // of an earlier one.
    FramedWindowLook lines{.edge = FramedWindowLook::Edge::Lines, .edgeColour = {0, 0, 1}, .cornerArm = 8,
                           .lightLine = {0.3f, 0.3f, 0.4f}, .darkLine = {0.04f, 0.04f, 0.06f}, .closeSize = 0};
    FramedWindowLook bare{.edge = FramedWindowLook::Edge::None, .closeSize = 0};
    FramedWindowLook barless = bare;
    barless.barHeight = 0;
    FramedWindowLook mounted = bevelLook();
    // The mount reaches this far beyond the window on each side: 200, 100, 360 x 260 becomes 196,
    // 96, 368 x 268.
    mounted.mount = 4;
    mounted.mountColour[0] = 0.42f;
    mounted.mountColour[3] = 1;
    FramedWindowLook bevelBar = bare;
    bevelBar.barBevel = true;
    FramedWindowLook flatGround = bevelLook();
    flatGround.flatGround = true;
    flatGround.closeSize = 0;
    FramedWindowLook ruled = bare;
    ruled.ruleHeight = 2;
    ruled.rule[0] = 0.9f;
    FramedWindowLook ruledBelow = ruled;
    // Moves the rule off the bar: the bar's lower edge is at 330, so a rule 2 high goes from lying
    // on it at 330 to hanging under it at 328.
    ruledBelow.ruleBelowBar = true;
    FramedWindowLook inset = ruled;
    // Pulls the bar in from the top and both sides. A bar of 30 then stands at 360 - 6 - 30 = 324,
    // from x 206 and 348 wide, and its rule shrinks with it.
    inset.barInset = 6;
    FramedWindowLook ruleShort = ruledBelow;
    // Shortens the rule at both ends and leaves the bar alone: 360 - 2 x 4 = 352 wide, from x 204.
    ruleShort.ruleInset = 4;
    ruleShort.ruleAlpha = 0.6f;
    FramedWindowLook flatMount = flatGround;
    flatMount.mount = 4;
    flatMount.mountColour[0] = 0.42f;
    flatMount.mountColour[3] = 1;
    flatMount.flatMount = true;
    // Puts the corner ticks round the ground at 200, 100 although there is a mount; without it
    // they go round the mount at 196, 96, as the "mounted" look shows further down.
    flatMount.cornersOnGround = true;
    FramedWindowLook inner{.edge = FramedWindowLook::Edge::Inner, .edgeColour = {0, 0, 1}, .closeSize = 0};
    inner.bottomEdgeAlpha = 0.5f;
    // The edge 2 in from the sides, see-through, under a ruled bar that hides its upper part.
    FramedWindowLook innerUnder = inner;
    // Insets the edge from the ground on every side, so its upright sides run from y 102 and are
    // 260 - 4 = 256 long.
    innerUnder.edgeInset = 2;
    innerUnder.edgeAlpha = 0.7f;
    innerUnder.bottomEdgeAlpha = 0.6f;
    // Changes the order of drawing: the four edge quads come before the bar and its rule instead
    // of after the bar. At 356 to 358 the top edge lies within the bar's 330 to 360 and is covered
    // by it.
    innerUnder.edgeUnderBar = true;
    innerUnder.ruleHeight = 2;
    innerUnder.rule[0] = 0.9f;
    struct {
        const char* what;
        FramedWindowLook look;
        std::vector<QuadBox> want;  // quads in order from the first
        // Zero means the total is not checked. That is used where bevels are drawn, since their
        // quads are not listed here one by one; the others give the sum of their parts, such as 1
        // ground + 4 edges + 8 corner ticks + 1 bar.
        size_t quads;               // all the quads of the window
    } cases[] = {
        {"lines: ground, lit top and left, dark bottom and right, eight corner ticks, bar",
         lines,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f},
          {200, 359, 360, 1, 0.3f, 0.3f, 0.4f},
          {200, 100, 1, 260, 0.3f, 0.3f, 0.4f},
          {200, 100, 360, 1, 0.04f, 0.04f, 0.06f},
          {559, 100, 1, 260, 0.04f, 0.04f, 0.06f},
          {200, 100, 8, 1, 0, 0, 1}},
         1 + 4 + 8 + 1},
        {"none: the ground and the bar",
         bare,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 330, 360, 30, 0.12f, 0.18f, 0.28f}},
         2},
        {"no bar when none high", barless, {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}}, 1},
        {"a mount round the window, drawn first", mounted, {{196, 96, 368, 268, 0.42f, 0, 0}}, 0},
        {"a bevelled bar", bevelBar, {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}}, 0},
        {"a flat ground under a bevel look: one ground quad, its eight corner ticks, the bar",
         flatGround,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 100, 6, 1, 0.4f, 0.55f, 0.7f}},
         1 + 8 + 1},
        {"a rule along the bar's lower edge",
         ruled,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 330, 360, 30, 0.12f, 0.18f, 0.28f}, {200, 330, 360, 2, 0.9f, 0, 0}},
         3},
        {"a rule just below the bar",
         ruledBelow,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 330, 360, 30, 0.12f, 0.18f, 0.28f}, {200, 328, 360, 2, 0.9f, 0, 0}},
         3},
        {"a rule below the bar, 4 in from either end of it",
         ruleShort,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 330, 360, 30, 0.12f, 0.18f, 0.28f}, {204, 328, 352, 2, 0.9f, 0, 0}},
         3},
        {"a bar and its rule 6 in from the top and the sides",
         inset,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {206, 324, 348, 30, 0.12f, 0.18f, 0.28f}, {206, 324, 348, 2, 0.9f, 0, 0}},
         3},
        {"a flat mount, then the flat ground, the corner ticks round the ground, the bar",
         flatMount,
         {{196, 96, 368, 268, 0.42f, 0, 0}, {200, 100, 360, 260, 0.08f, 0.1f, 0.14f}, {200, 100, 6, 1, 0.4f, 0.55f, 0.7f}},
         1 + 1 + 8 + 1},
        {"an edge 2 wide inside the ground, over the bar: left, right, top, bottom",
         inner,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f},
          {200, 330, 360, 30, 0.12f, 0.18f, 0.28f},
          {200, 100, 2, 260, 0, 0, 1},
          {558, 100, 2, 260, 0, 0, 1},
          {200, 358, 360, 2, 0, 0, 1},
          {200, 100, 360, 2, 0, 0, 1}},
         6},
        {"an edge 2 wide and 2 in, under the bar and its rule: left, right, top, bottom, bar, rule",
         innerUnder,
         {{200, 100, 360, 260, 0.08f, 0.1f, 0.14f},
          {202, 102, 2, 256, 0, 0, 1},
          {556, 102, 2, 256, 0, 0, 1},
          {202, 356, 356, 2, 0, 0, 1},
          {202, 102, 356, 2, 0, 0, 1},
          {200, 330, 360, 30, 0.12f, 0.18f, 0.28f},
          {200, 330, 360, 2, 0.9f, 0, 0}},
         7},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        framedWindow(p, r, "TITLE", c.look);
        // Stops the case before the loop would read past the end of the list. The expected quads
        // may be fewer than those drawn, as they stand for the first few in order.
        ASSERT_GE(quadCount(cv.rects), c.want.size()) << c.what;
        if (c.quads > 0) EXPECT_EQ(quadCount(cv.rects), c.quads) << c.what;
        for (size_t i = 0; i < c.want.size(); ++i) {
            const QuadBox q = quadBox(cv.rects, i), w = c.want[i];
            // Positions are sums of whole numbers and can be compared exactly, while colours are
            // given a small tolerance.
            EXPECT_TRUE(q.x == w.x && q.y == w.y && q.w == w.w && q.h == w.h) << c.what << ", quad " << i;
            EXPECT_NEAR(q.r, w.r, 1e-6) << c.what << ", quad " << i;
            EXPECT_NEAR(q.b, w.b, 1e-6) << c.what << ", quad " << i;
        }
    }
    // The mount's corner marks go round the mount; a bevelled bar is more
    // than one flat quad.
    Canvas m;
    WidgetPanel mp = m.panel();
    framedWindow(mp, r, "TITLE", mounted);
    const auto frames = m.of(LayoutKind::Frame);
    ASSERT_EQ(frames.size(), 1u);
    // The mount begins 4 to the left of the window's 200 and is 8 wider than its 360.
    EXPECT_EQ(frames[0].x, 196.0f);
    EXPECT_EQ(frames[0].w, 368.0f);
    Canvas flat, bevelled;
    WidgetPanel fp = flat.panel(), bp = bevelled.panel();
    framedWindow(fp, r, "TITLE", bare);
    framedWindow(bp, r, "TITLE", bevelBar);
    // A bevel adds four shaded edges to its fill, so the same window with a bevelled bar must hold
    // more quads than with a flat one.
    EXPECT_GT(quadCount(bevelled.rects), quadCount(flat.rects));
    // A flat ground is a plain box to the layout record, not a button.
    Canvas fg;
    WidgetPanel gp = fg.panel();
    framedWindow(gp, r, "TITLE", flatGround);
    ASSERT_FALSE(fg.rec.entries.empty());
    EXPECT_EQ(fg.rec.entries[0].kind, LayoutKind::Rect);
    // The flat ground and the missing close box leave nothing to note as a button, although the
    // look is based on the bevelled one.
    EXPECT_TRUE(fg.of(LayoutKind::Button).empty());
    // A flat mount is one plain box, its corner marks round the ground when
    // told so.
    Canvas fm;
    WidgetPanel fmp = fm.panel();
    framedWindow(fmp, r, "TITLE", flatMount);
    ASSERT_FALSE(fm.rec.entries.empty());
    EXPECT_EQ(fm.rec.entries[0].kind, LayoutKind::Rect);
    EXPECT_EQ(fm.rec.entries[0].x, 196.0f);
    const auto groundFrames = fm.of(LayoutKind::Frame);
    ASSERT_EQ(groundFrames.size(), 1u);
    EXPECT_EQ(groundFrames[0].x, 200.0f);
    EXPECT_EQ(groundFrames[0].w, 360.0f);
    // The rule is as opaque as told, the bar under it fully so.
    Canvas rs;
    WidgetPanel rsp = rs.panel();
    framedWindow(rsp, r, "TITLE", ruleShort);
    // Ground, bar and rule, in that order, which is what makes quads 1 and 2 below the bar and the
    // rule.
    ASSERT_EQ(quadCount(rs.rects), 3u);
    EXPECT_EQ(rs.rects[1 * PM_FLOATS_PER_QUAD + 7], 1.0f);  // the bar's first vertex's alpha
    EXPECT_EQ(rs.rects[2 * PM_FLOATS_PER_QUAD + 7], 0.6f);  // the rule's
    // The inner edge is as opaque as told along the bottom only.
    Canvas in;
    WidgetPanel ip = in.panel();
    framedWindow(ip, r, "TITLE", inner);
    ASSERT_EQ(quadCount(in.rects), 6u);
    for (size_t q = 2; q < 6; ++q)
        EXPECT_EQ(in.rects[q * PM_FLOATS_PER_QUAD + 7], q == 5 ? 0.5f : 1.0f) << "edge quad " << q;  // a vertex's alpha
    // An edge told to be see-through is so on every side, the bottom as told.
    Canvas under;
    WidgetPanel up = under.panel();
    framedWindow(up, r, "TITLE", innerUnder);
    // Here the edge comes before the bar, so its quads are 1 to 4 and the bottom one is 4. In the
    // look above it came after the bar, as quads 2 to 5 with the bottom one at 5.
    ASSERT_EQ(quadCount(under.rects), 7u);
    for (size_t q = 1; q < 5; ++q)
        EXPECT_EQ(under.rects[q * PM_FLOATS_PER_QUAD + 7], q == 4 ? 0.6f : 0.7f) << "edge quad " << q;
}

TEST(WidgetsTest, AnUnlitBevelStaysUnderThePointerAndTheTextStyleReachesTheGlyphs) {
    for (const bool lit : {true, false}) {
        ButtonFace face;
        // Governs whether a bevelled button brightens under the pointer. The check below ties the
        // colour difference to the flag, so it fails both when an unlit button changes and when a
        // lit one does not.
        face.bevelLit = lit;
        Canvas off, over;
        WidgetPanel a = off.panel(), b = over.panel(BOX.x + 5, BOX.y + 5);
        button(a, BOX, "OK", face);
        button(b, BOX, "OK", face);
        EXPECT_EQ(quadRed(off.rects, 0) != quadRed(over.rects, 0), lit) << "lit " << lit;
    }
    // Glyphs laid for a font texture with its top row first, as drawn by hand.
    const PmTextStyle topFirst{PmGlyphRows::TopRowFirst, PmWinding::CounterClockwise, false};
    std::vector<float> rects, glyphs, want;
    // Built by hand, since the canvas's panel gives no text style. No canvas is alive at this
    // point, so no record takes notes.
    WidgetPanel p{rects, glyphs, PointerState{}, topFirst};
    const ButtonFace face{.centred = false, .textDx = 4, .textDy = 6};
    button(p, BOX, "OK", face);
    pm_pushText(want, "OK", BOX.x + 4, BOX.y + 6, 1.0f, 1, 1, 1, 1, topFirst);
    EXPECT_EQ(glyphs, want);
}

TEST(WidgetsTest, ATextFieldEdgedTopAndBottomOnlyWithItsOwnCaret) {
    TextFieldLook look;
    look.textScale = 1;
    // Leaves out the left and right edges, which brings the field down to three quads; the two
    // edges that stay run the full 96 pixels.
    look.sideEdges = false;
    look.caret = "|";
    look.edgeWidth = 1;
    Canvas cv;
    WidgetPanel p = cv.panel();
    // Focused with the caret on, so the look's own "|" must follow the text in place of the "_"
    // that the default look uses.
    textField(p, PmBtn{0, 0, 96, 36}, "abc", true, true, look);
    ASSERT_EQ(quadCount(cv.rects), 3u);  // the fill, the top edge and the bottom edge
    EXPECT_EQ(quadBox(cv.rects, 1).w, 96.0f);
    EXPECT_EQ(quadBox(cv.rects, 2).w, 96.0f);
    const auto texts = cv.of(LayoutKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "abc|");
}

TEST(WidgetsTest, ABevelledTextFieldIsABevelBoxWithItsLabelPlaced) {
    // Off centre, the text stands padX in from the left and textDy above the bottom: 10 + 6 = 16
    // and 20 + 3 = 23.
    TextFieldLook look{.fill = {0.08f, 0.08f, 0.2f, 1.0f}, .bevel = true, .textScale = 1, .padX = 6,
                       .centred = false, .textDy = 3};
    const PmBtn r{10, 20, 200, 18};
    std::vector<float> want;  // drawn before any record is installed
    pm_pushBevelRect(want, r.x, r.y, r.w, r.h, 0.08f, 0.08f, 0.2f, 1.0f, false);
    // Focused or not, the same bevel: the field's edge colours play no part.
    for (bool focused : {false, true}) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        textField(p, r, "> ok", focused, focused, look);
        // The whole list is compared, so a focus edge drawn on top of the bevel would fail as
        // surely as a wrong colour.
        EXPECT_EQ(cv.rects, want) << "focused " << focused;
        ASSERT_EQ(cv.of(LayoutKind::Button).size(), 1u);
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, focused ? "> ok_" : "> ok");
        EXPECT_FLOAT_EQ(texts[0].x, 16.0f);
        EXPECT_FLOAT_EQ(texts[0].y, 23.0f);  // textDy above the bottom, not centred (24)
    }
}

// A window laid with y counting down in a target T high is the same window
// laid y up there, mirrored top for bottom: its shapes and glyphs, its close
// box, body and press, and what the layout record is told.
struct MirrorSeen {
    // One inner vector per quad: x, y, width, height, red, green, blue and alpha. As plain vectors
    // they can be sorted and compared without further code.
    std::vector<std::vector<float>> shapes, glyphs;  // box and colour, sorted
    std::vector<LayoutEntry> notes;
    FramedWindow window;
};
// Turns a list into boxes with y counted up. A y-down box becomes T - y - h: in a target 600 high,
// one at 240 and 260 high goes to 600 - 240 - 260 = 100. Without a mirror the y is kept, so both
// directions end in the same terms.
std::vector<std::vector<float>> mirroredBoxes(const std::vector<float>& l, float T, bool mirror) {
    std::vector<std::vector<float>> out;
    for (size_t n = 0; n < quadCount(l); ++n) {
        const QuadBox q = quadBox(l, n);
        // To a 64th of a pixel: the mirror's sums round their last bits apart.
        std::vector<float> seen{q.x, mirror ? T - q.y - q.h : q.y, q.w, q.h, q.r, q.g, q.b,
                                l[n * PM_FLOATS_PER_QUAD + 7]};
        for (float& v : seen) v = std::round(v * 64.0f) / 64.0f;
        out.push_back(seen);
    }
    // Mirroring may change the order in which upper and lower parts are pushed, so the boxes are
    // compared as a set in sorted order. Draw order is therefore not covered by this comparison.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(WidgetsTest, FramedWindowCountingYDownIsItsMirror) {
    constexpr float T = 600;
    const PmBtn up{200, 100, 360, 260};
    // The same window seen from the other end: 600 - 100 - 260 = 240. A box's y is its upper edge
    // when y counts down, which is why the height is subtracted too.
    const PmBtn down{up.x, T - up.y - up.h, up.w, up.h};
    // The looks below are chosen to reach the parts that have a top and a bottom: lit and dark
    // edges, the rule, the mount, an inset bar, a shrinking title and an edge with a fainter foot.
    FramedWindowLook lines{.edge = FramedWindowLook::Edge::Lines, .edgeColour = {0, 0, 1}, .cornerArm = 8,
                           .lightLine = {0.3f, 0.3f, 0.4f}, .darkLine = {0.04f, 0.04f, 0.06f}, .ruleHeight = 2,
                           .rule = {0.9f, 0.5f, 0.1f}};
    FramedWindowLook mounted = bevelLook();
    mounted.mount = 4;
    mounted.mountColour[0] = 0.42f;
    mounted.mountColour[3] = 1;
    mounted.cornersOverBar = true;
    FramedWindowLook inset = bevelLook();
    inset.shade = BevelShade::Deep;
    inset.barBevel = true;
    inset.barInset = 6;
    inset.ruleHeight = 3;
    inset.ruleBelowBar = true;
    FramedWindowLook shrinking = FramedWindowLook{};
    shrinking.titleMinScale = 0.8f;
    FramedWindowLook centred{.edge = FramedWindowLook::Edge::None, .titleCentred = true, .closeSize = 0};
    FramedWindowLook innerEdge{.edge = FramedWindowLook::Edge::Inner, .edgeColour = {0, 0, 1}, .edgeAlpha = 0.7f,
                               .bottomEdgeAlpha = 0.4f, .edgeInset = 2, .edgeUnderBar = true, .ruleHeight = 2};
    const struct {
        const char* what;
        FramedWindowLook look;
        std::string title;
    } cases[] = {
        {"bordered, title cut before the close box", FramedWindowLook{}, std::string(60, 'W')},
        {"lines with corner marks and a rule", lines, "LINES"},
        {"bevelled on a mount, corners over the bar", mounted, "MOUNTED"},
        {"deep bevel, bevelled bar inset, rule below it", inset, "INSET"},
        {"a long title drawn smaller", shrinking, std::string(34, 'M')},
        {"centred, no close box", centred, "MIDDLE"},
        {"an inner edge 2 in under the bar, see-through along the bottom", innerEdge, "INNER"},
    };
    for (const auto& c : cases) {
        // Index 0 holds the window with y counting up, index 1 the one counting down.
        MirrorSeen seen[2];
        for (int d = 0; d < 2; ++d) {
            Canvas cv;
            cv.rec.windowH = T;
            // A copy, because the direction and the close label are changed for the run while the
            // case itself is used for both.
            FramedWindowLook look = c.look;
            look.yDown = d == 1;
            // The "X" centred: a label placed in from the box's corner is
            // placed in from its top-left on a y-down panel, not mirrored.
            look.close.centred = true;
            const PmBtn r = d == 1 ? down : up;
            const FramedWindow laid = framedWindowLayout(r, look);
            // A press on the middle of the close box the layout gives.
            WidgetPanel p = cv.panel(laid.close.x + laid.close.w / 2, laid.close.y + laid.close.h / 2, true);
            // The direction has to be set in two places, the window's look and the panel's text
            // style. If they disagreed, the shapes and the glyphs would be laid out in opposite
            // directions.
            p.textStyle.yDown = look.yDown;
            seen[d].window = framedWindow(p, r, c.title, look);
            seen[d].shapes = mirroredBoxes(cv.rects, T, d == 1);
            seen[d].glyphs = mirroredBoxes(cv.glyphs, T, d == 1);
            seen[d].notes = cv.rec.entries;
        }
        EXPECT_EQ(seen[1].shapes, seen[0].shapes) << c.what;
        EXPECT_EQ(seen[1].glyphs, seen[0].glyphs) << c.what;
        // The notes in window pixels y up: the same boxes and texts either way
        // (the border's upper and lower edges noted in the other order).
        auto notes = [](const std::vector<LayoutEntry>& es) {
            std::vector<std::string> out;
            for (const LayoutEntry& e : es) {
                char at[128];
                std::snprintf(at, sizeof at, "%d %.3f %.3f %.3f %.3f ", static_cast<int>(e.kind), e.x, e.y, e.w, e.h);
                // The entry becomes one line of text, its numbers cut to three decimals so that
                // last-bit differences vanish, with the label added at the end. Sorting the lines
                // then makes the order of noting irrelevant.
                out.push_back(at + e.text);
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(notes(seen[1].notes), notes(seen[0].notes)) << c.what;
        const FramedWindow &u = seen[0].window, &w = seen[1].window;
        const bool hasClose = c.look.closeSize > 0;
        EXPECT_EQ(w.closePressed, hasClose) << c.what;
        EXPECT_EQ(u.closePressed, hasClose) << c.what;
        EXPECT_NEAR(w.close.x, u.close.x, 1e-3) << c.what;
        // The bordered close box at 332, 24 high, must be found at 600 - 332 - 24 = 244 when y
        // counts down. The body follows the same rule with its own height.
        EXPECT_NEAR(w.close.y, T - u.close.y - u.close.h, 1e-3) << c.what;
        EXPECT_NEAR(w.body.y, T - u.body.y - u.body.h, 1e-3) << c.what;
        EXPECT_NEAR(w.body.h, u.body.h, 1e-3) << c.what;
    }
}

TEST(WidgetsTest, FramedWindowClosesOnAPressInItsCloseBoxOnly) {
    const PmBtn r{200, 100, 360, 260};
    // The bordered close box is {532, 332, 24, 24}.
    const HitCase cases[] = {
        {"close box's lower-left corner", 532, 332, true, true},
        {"close box's upper-right corner", 556, 356, true, true},
        {"left of it, on the bar", 531.9f, 340, true, false},
        {"below it", 540, 331.9f, true, false},
        {"on the title", 220, 340, true, false},
        {"in the body", 300, 200, true, false},
        {"over it, no press", 540, 340, false, false},
    };
    for (const HitCase& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y, c.pressed);
        EXPECT_EQ(framedWindow(p, r, "TITLE", FramedWindowLook{}).closePressed, c.hit) << c.what;
    }
}

TEST(WidgetsTest, FramedWindowTitleEndsBeforeTheCloseBox) {
    const PmBtn r{0, 0, 200, 100};
    // Title from x 10 at 10.4 a glyph; the close box from x 172: 15 glyphs fit.
    struct {
        // From 10 to 172 there are 162 pixels, which at 10.4 a glyph is 15.6, so 15 stand. Sixteen
        // letters are cut to twelve, because the three dots take up places of their own.
        std::string title, shown;
    } cases[] = {
        {"SHORT", "SHORT"},
        {std::string(15, 'W'), std::string(15, 'W')},
        {std::string(16, 'W'), std::string(12, 'W') + "..."},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        const FramedWindow w = framedWindow(p, r, c.title, FramedWindowLook{});
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_LE(texts[0].x + texts[0].w, w.close.x);
    }
}

TEST(WidgetsTest, FramedWindowWithoutACloseBoxDrawsNoneAndTakesNoPress) {
    const PmBtn r{0, 0, 200, 100};
    FramedWindowLook look;
    // A size of zero turns the close box off altogether: no shape, no "X", no press, and the title
    // gets its room. With the default look it would span x 172 to 196 and y 72 to 96, so the press
    // at 180, 85 would have hit it.
    look.closeSize = 0;
    // A press where the close box would stand.
    Canvas cv;
    WidgetPanel p = cv.panel(180, 85, true);
    const FramedWindow w = framedWindow(p, r, std::string(30, 'W'), look);
    EXPECT_FALSE(w.closePressed);
    EXPECT_TRUE(cv.of(LayoutKind::Button).empty());
    const auto texts = cv.of(LayoutKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The title runs to 8 pixels short of the right edge: 17 glyphs of 10.4 from x 10.
    EXPECT_EQ(texts[0].text, std::string(14, 'W') + "...");
    // The limit is 200 - 8 = 192. The room of 182 pixels holds 17 glyphs of 10.4, or 176.8, and
    // the dots are counted among them.
    EXPECT_LE(texts[0].x + texts[0].w, 192.0f);
}

// ---- bevel shades ----

// The five quads of a bevel box: fill, top, left, bottom, right.
TEST(WidgetsTest, ABevelShadesItsEdgesFromItsFillInTheShadeAsked) {
    struct Case {
        const char* what;
        BevelShade shade;
        float fill, lit;  // one channel of the fill; under the pointer
        // The fill expected in the middle, the light of the top and left edges, and the dark of
        // the bottom and right ones.
        float wantFill, wantLight, wantDark;
    };
    // The overlay adds 0.35 for the light and halves the fill for the dark, so 0.2 gives 0.55 and
    // 0.1, while 0.7 would pass 1 and is held there. Deep uses 1.6 x fill + 0.12 and vivid 1.7 x
    // fill + 0.15, both with a dark of 0.4 x fill: from 0.2 they give lights of 0.44 and 0.49 and
    // a dark of 0.08. Under the pointer the overlay's fill rises by 0.08 with its edges unchanged;
    // the other two shades ignore the pointer.
    const Case cases[] = {
        {"overlay, dark fill", BevelShade::Overlay, 0.2f, false, 0.2f, 0.55f, 0.1f},
        {"overlay, lit: the fill lightens", BevelShade::Overlay, 0.2f, true, 0.28f, 0.55f, 0.1f},
        {"overlay, bright fill: full light", BevelShade::Overlay, 0.7f, false, 0.7f, 1.0f, 0.35f},
        {"deep, dark fill", BevelShade::Deep, 0.2f, false, 0.2f, 1.6f * 0.2f + 0.12f, 0.08f},
        {"deep, lit: the fill stays", BevelShade::Deep, 0.2f, true, 0.2f, 1.6f * 0.2f + 0.12f, 0.08f},
        {"deep, at 0.55: still lit by the rule", BevelShade::Deep, 0.55f, false, 0.55f, 1.6f * 0.55f + 0.12f,
         0.4f * 0.55f},
        {"deep, past 0.55: full light", BevelShade::Deep, 0.6f, false, 0.6f, 1.0f, 0.24f},
        {"vivid, dark fill", BevelShade::Vivid, 0.2f, false, 0.2f, 1.7f * 0.2f + 0.15f, 0.08f},
        {"vivid, lit: the fill stays", BevelShade::Vivid, 0.2f, true, 0.2f, 1.7f * 0.2f + 0.15f, 0.08f},
        {"vivid, at 0.45: still lit by the rule", BevelShade::Vivid, 0.45f, false, 0.45f, 1.7f * 0.45f + 0.15f,
         0.4f * 0.45f},
        {"vivid, past 0.5: full light", BevelShade::Vivid, 0.52f, false, 0.52f, 1.0f, 0.4f * 0.52f},
    };
    for (const Case& c : cases) {
        Canvas cv;
        // Red alone varies between the cases, as it is the channel the checks read.
        const float fill[4] = {c.fill, 0.1f, 0.1f, 0.9f};
        pushShadedBevel(cv.rects, BOX, fill, c.shade, c.lit);
        ASSERT_EQ(quadCount(cv.rects), 5u) << c.what;
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 0), c.wantFill) << c.what;
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 1), c.wantLight) << c.what;  // top
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 2), c.wantLight) << c.what;  // left
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 3), c.wantDark) << c.what;   // bottom
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 4), c.wantDark) << c.what;   // right
        ASSERT_EQ(cv.of(LayoutKind::Button).size(), 1u) << c.what;
    }
}

// A bevelled button told to light under the pointer shades from its hover
// fill there, in its own shade.
TEST(WidgetsTest, ABevelledButtonTakesItsHoverFillAndShadeUnderThePointer) {
    // The shade is deep, which does not lighten by itself, so the change under the pointer has to
    // come from the hover fill.
    const ButtonFace face{.fill = {0.45f, 0.08f, 0.08f, 0.95f},
                          .shade = BevelShade::Deep,
                          .litOnHover = true,
                          .hoverFill = {0.75f, 0.08f, 0.08f, 0.95f}};
    for (const bool over : {false, true}) {
        Canvas cv;
        WidgetPanel p = over ? cv.panel(140, 65) : cv.panel();
        button(p, BOX, "", face);
        std::vector<float> want;
        // The expected bevel is shaded from whichever fill applies, so its light and dark edges
        // move with the hover fill and not just its middle. The last argument is false because no
        // further lightening is due.
        pushShadedBevel(want, BOX, over ? face.hoverFill : face.fill, BevelShade::Deep, false);
        EXPECT_EQ(cv.rects, want) << "over " << over;
    }
}

// The shade reaches the window's bevelled mount, ground and bar; the
// overlay's is the default.
TEST(WidgetsTest, FramedWindowBevelsInItsShade) {
    const PmBtn r{200, 100, 360, 260};
    for (const BevelShade shade : {BevelShade::Overlay, BevelShade::Deep, BevelShade::Vivid}) {
        FramedWindowLook look = bevelLook();
        look.shade = shade;
        look.mount = 4;
        look.mountColour[0] = 0.3f, look.mountColour[3] = 1;
        look.barBevel = true;
        // No close box, so the expected list ends with the bar.
        look.closeSize = 0;
        Canvas cv;
        WidgetPanel p = cv.panel();
        framedWindow(p, r, "", look);
        // Pushed in the order the window draws: mount, ground, the corner marks round the mount,
        // then the bar. The lists are compared float by float, so a change in that order fails
        // here.
        std::vector<float> want;
        pushShadedBevel(want, PmBtn{196, 96, 368, 268}, look.mountColour, shade, false);
        pushShadedBevel(want, r, look.ground, shade, false);
        pm_pushPanelCorners(want, 196, 96, 368, 268, look.edgeColour[0], look.edgeColour[1], look.edgeColour[2],
                            look.cornerArm);
        // The look keeps the bar's colour and its alpha apart, while the bevel takes four floats
        // together.
        const float bar[4] = {look.bar[0], look.bar[1], look.bar[2], look.barAlpha};
        // A bar of 28 under a top edge of 360 starts at 332.
        pushShadedBevel(want, PmBtn{200, 332, 360, 28}, bar, shade, false);
        EXPECT_EQ(cv.rects, want) << static_cast<int>(shade);
    }
    EXPECT_EQ(FramedWindowLook{}.shade, BevelShade::Overlay);
}

// A panel that winds its glyphs clockwise gets its window's and its buttons'
// shapes wound clockwise too.
TEST(WidgetsTest, AClockwisePanelWindsItsWindowAndButtonsClockwise) {
    const PmTextStyle cw{PmGlyphRows::TopRowFirst, PmWinding::Clockwise, false};
    const PmBtn r{200, 100, 360, 260};
    FramedWindowLook look = bevelLook();
    look.mount = 4;
    look.mountColour[3] = 1;
    // Keeps the bar flat, so that the one window covers bevels, corner marks and plain rectangles,
    // which are wound by different pushers.
    look.barBevel = false;
    look.ruleHeight = 2;
    look.close.bevel = true;
    std::vector<float> rects, glyphs;
    // The window and the button have no winding setting in this test; it comes from the panel's
    // text style, which is passed in here.
    WidgetPanel p{rects, glyphs, PointerState{}, cw};
    framedWindow(p, r, "", look);
    std::vector<float> want;
    pushShadedBevel(want, PmBtn{196, 96, 368, 268}, look.mountColour, BevelShade::Overlay, false, PmWinding::Clockwise);
    pushShadedBevel(want, r, look.ground, BevelShade::Overlay, false, PmWinding::Clockwise);
    pm_pushPanelCorners(want, 196, 96, 368, 268, look.edgeColour[0], look.edgeColour[1], look.edgeColour[2],
                        look.cornerArm, 1.0f, true, PmWinding::Clockwise);
    pm_pushShapeRect(want, 200, 332, 360, 28, look.bar[0], look.bar[1], look.bar[2], 1, PmWinding::Clockwise);
    // The rule lies on the bar's lower edge at 332 and is black and opaque by default.
    pm_pushShapeRect(want, 200, 332, 360, 2, 0, 0, 0, 1, PmWinding::Clockwise);
    // The close box comes last, 26 in from the right and the top: 560 - 26 = 534 and 360 - 26 =
    // 334. Its "X" goes to the glyph list and so is not part of this one.
    pushShadedBevel(want, PmBtn{534, 334, 22, 22}, look.close.fill, BevelShade::Overlay, false, PmWinding::Clockwise);
    EXPECT_EQ(rects, want);
    // A flat button as well.
    std::vector<float> flat, flatWant, g2;
    WidgetPanel fp{flat, g2, PointerState{}, cw};
    button(fp, BOX, "", ButtonFace{.bevel = false});
    // A flat button is a quad with its texture coordinates at 0, in the default fill of 0.2 grey
    // at 0.9 alpha.
    pm_pushQuad(flatWant, BOX.x, BOX.y, BOX.x + BOX.w, BOX.y + BOX.h, 0, 0, 0, 0, 0.2f, 0.2f, 0.2f, 0.9f,
                PmWinding::Clockwise);
    EXPECT_EQ(flat, flatWant);
}

// A centred title stays centred while it keeps clear of the close box by
// the gap; past that it stands from the left, smaller down to the least
// scale, then cut with the window's mark.
TEST(WidgetsTest, FramedWindowCentresShrinksAndCutsItsTitle) {
    // 200 wide: the close box 26 in, the title 4 short of it, so it may run
    // to x 170 and, centred, take 140 pixels (11 glyphs of 12 at scale 1.5).
    const PmBtn r{0, 0, 200, 100};
    // Three limits work together here: the gap bounds the title on the right, the least scale
    // bounds the shrinking, and the mark is used once shrinking is not enough.
    FramedWindowLook look{.titleScale = 1.5f,
                          .titleDx = 8,
                          .titleDrop = 22,
                          .titleGap = 4,
                          .titleMark = "..",
                          .titleCentred = true,
                          .titleMinScale = 1.0f,
                          .closeSize = 22,
                          .closeRight = 26,
                          .closeDrop = 25};
    struct Case {
        const char* what;
        std::string title, shown;
        float x, y, scale;
    };
    // Eleven glyphs of 12 take 132 of the 140 pixels, so x is 100 - 66 = 34. Twelve take 144 and
    // move to x 8, where 162 pixels hold them at full size. Sixteen need 192, so the scale drops
    // to 162 / 128 = 1.2656. Thirty would need less than the least scale; at 1.0 twenty places
    // fit, which is eighteen letters and the two dots.
    const Case cases[] = {
        {"short: centred", "CHEST", "CHEST", 100 - 30, 78, 1.5f},
        {"11 glyphs: still centred", std::string(11, 'W'), std::string(11, 'W'), 100 - 66, 78, 1.5f},
        {"12 glyphs: from the left, as large as it fits", std::string(12, 'W'), std::string(12, 'W'), 8, 78 + 4 * (1.5f - 1.5f),
         1.5f},
        {"16 glyphs: smaller still", std::string(16, 'W'), std::string(16, 'W'), 8, 78 + 4 * (1.5f - 162.0f / 128),
         162.0f / 128},
        {"30 glyphs: at the least scale, cut with its mark", std::string(30, 'W'), std::string(18, 'W') + "..", 8,
         80, 1.0f},
    };
    for (const Case& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        framedWindow(p, r, c.title, look);
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[0].text, c.shown) << c.what;
        EXPECT_NEAR(texts[0].x, c.x, 1e-4) << c.what;
        // A smaller title rises by half the height it lost, which keeps its middle on the same
        // line: at scale 1.0 the glyphs are 4 pixels lower than at 1.5, so y goes from 78 to 80.
        EXPECT_NEAR(texts[0].y, c.y, 1e-4) << c.what;
        EXPECT_NEAR(texts[0].h, 8 * c.scale, 1e-4) << c.what;
        EXPECT_LE(texts[0].x + texts[0].w, 170.0f + 1e-3f) << c.what;
    }
}

// ---- the text field ----

struct FieldCase {
    const char* what;
    std::string text;
    // The caret flag says whether it is in its visible phase; it shows in a focused field only, as
    // the third case has it set without focus.
    bool focused, caret;
    std::string shown;
};
TEST(WidgetsTest, TextFieldShowsTheEndWhileTypedIntoAndTheStartCutOtherwise) {
    // 96 wide, 8 of padding each side, scale 1: 10 glyphs.
    const FieldCase cases[] = {
        {"short, focused, caret", "abc", true, true, "abc_"},
        {"short, focused, caret hidden", "abc", true, false, "abc"},
        {"short, not focused", "abc", false, true, "abc"},
        {"exact fit, not focused", "0123456789", false, false, "0123456789"},
        {"exact fit, the caret pushes the start out", "0123456789", true, true, "123456789_"},
        {"long, focused", "the quick brown fox", true, false, " brown fox"},
        {"long, not focused", "the quick brown fox", false, false, "the qui..."},
        {"empty, focused", "", true, true, "_"},
        {"empty", "", false, false, ""},
    };
    TextFieldLook look;
    // Scale 1 makes a glyph 8 pixels wide, so 96 less 16 of padding is exactly ten places, and the
    // caret takes one of them.
    look.textScale = 1;
    for (const FieldCase& c : cases) {
        // While typing, the end has to stay in view: "0123456789" with its caret is eleven glyphs,
        // so the first one goes. Without focus the start is kept and the dots mark the cut, which
        // leaves seven letters.
        EXPECT_EQ(textFieldShown(c.text, 96, c.focused, c.caret, look), c.shown) << c.what;
        Canvas cv;
        WidgetPanel p = cv.panel();
        textField(p, PmBtn{0, 0, 96, 36}, c.text, c.focused, c.caret, look);
        const auto texts = cv.of(LayoutKind::Text);
        // An empty field out of focus notes no text at all, so there is nothing to measure.
        if (c.shown.empty()) {
            EXPECT_TRUE(texts.empty()) << c.what;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.what;
            EXPECT_LE(texts[0].x + texts[0].w, 96.0f - look.padX) << c.what;
        }
        // One box to the layout record, whatever its edges.
        EXPECT_EQ(cv.of(LayoutKind::Button).size(), 1u) << c.what;
        EXPECT_TRUE(cv.of(LayoutKind::Rect).empty()) << c.what;
    }
}

TEST(WidgetsTest, TextFieldTakesAPressOnItsBox) {
    for (const HitCase& c : EDGE_CASES) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y, c.pressed);
        // Run over the button's own edge table, so a field and a button of the same box must
        // answer the same presses, edges included.
        EXPECT_EQ(textField(p, BOX, "name", false, false, TextFieldLook{}), c.hit) << c.what;
    }
}

TEST(WidgetsTest, ATextFieldThatShowsItsEndWhenIdleShowsItFocusedOrNot) {
    // 96 wide, 8 of padding each side, scale 1: 10 glyphs.
    const FieldCase cases[] = {
        {"long, not focused", "the quick brown fox", false, false, " brown fox"},
        {"long, not focused, no caret even if asked", "the quick brown fox", false, true, " brown fox"},
        {"long, focused, caret", "the quick brown fox", true, true, "brown fox_"},
        {"short, not focused", "abc", false, false, "abc"},
        {"empty, not focused", "", false, false, ""},
    };
    TextFieldLook look;
    look.textScale = 1;
    // Changes which part an idle field keeps: " brown fox", its last ten glyphs, instead of the
    // start with dots. It does not bring the caret with it, which still needs focus.
    look.endWhenIdle = true;
    for (const FieldCase& c : cases) EXPECT_EQ(textFieldShown(c.text, 96, c.focused, c.caret, look), c.shown) << c.what;
}

TEST(WidgetsTest, TextFieldShowsItsHintDimmedOnlyWhileEmptyWithNoCaret) {
    struct {
        const char* what;
        std::string text;
        bool focused, caret;
        std::string shown;
        float alpha;
    } cases[] = {
        {"empty, not focused", "", false, false, "search...", 0.35f},
        {"empty, focused, no caret", "", true, false, "search...", 0.35f},
        {"empty, focused, the caret shown", "", true, true, "_", 1.0f},
        {"typed into", "dirt", true, false, "dirt", 1.0f},
    };
    TextFieldLook look;
    look.textScale = 1;
    // The hint stands in when there is neither text nor a visible caret. A focused empty field
    // therefore switches between the hint and "_" as the caret blinks.
    look.hint = "search...";
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        textField(p, PmBtn{0, 0, 96, 36}, c.text, c.focused, c.caret, look);
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].text, c.shown) << c.what;
        // A glyph vertex's alpha is its eighth float.
        ASSERT_FALSE(cv.glyphs.empty()) << c.what;
        // The hint is drawn at 0.35 and typed text or the caret at 1.0, so the alpha tells which
        // of them was drawn.
        EXPECT_EQ(cv.glyphs[7], c.alpha) << c.what;
    }
    // A hint longer than the field is cut to it, as a label is.
    look.hint = "find blocks and items";
    Canvas cv;
    WidgetPanel p = cv.panel();
    textField(p, PmBtn{0, 0, 96, 36}, "", false, false, look);
    const auto texts = cv.of(LayoutKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Ten places hold seven letters and the dots. A hint is cut at its end, unlike text being
    // typed, which loses its start.
    EXPECT_EQ(texts[0].text, "find bl...");
    EXPECT_LE(texts[0].x + texts[0].w, 96.0f - look.padX);
}

TEST(WidgetsTest, ATextFieldsUnitFollowsItsTextAndCaretAndStaysInside) {
    // 96 wide, 8 of padding each side, scale 1: 10 glyphs.
    const FieldCase cases[] = {
        {"short, focused, caret", "12", true, true, "12_g"},
        {"short, focused, caret off", "12", true, false, "12g"},
        {"short, not focused", "12", false, false, "12g"},
        {"long, focused: its end, the caret and the unit", "1234567890", true, true, "34567890_g"},
        {"long, not focused: its start cut", "1234567890123", false, false, "1234567..."},
        {"empty, focused", "", true, true, "_g"},
    };
    TextFieldLook look;
    look.textScale = 1;
    // The unit is counted in the ten places. In focus the unit and the caret are kept and the text
    // gives way: 10 - 2 = 8 digits remain of "1234567890", its last ones. An idle field that is
    // too long is cut from the end like any other text, and the unit goes with it.
    look.unit = "g";
    for (const FieldCase& c : cases) EXPECT_EQ(textFieldShown(c.text, 96, c.focused, c.caret, look), c.shown) << c.what;
}

TEST(WidgetsTest, AFieldOfRowsCutsItsTextAndCaretIntoRowsAndKeepsTheLastOnesThatStandInIt) {
    TextFieldLook look;
    look.textScale = 1;
    look.padX = 4;
    look.centred = false;
    // The first row's height above the field's foot; the rows below follow at steps of rowStep. It
    // therefore also sets how many fit: 30, 20, 10 and 0 make four.
    look.textDy = 30;
    // Counts places, not pixels, and the caret takes one of them. "abcd" with its caret is five
    // and so opens a second row.
    look.rowChars = 4;
    look.rowStep = 10;
    // Rows stand at 30, 20, 10 and 0 above the field's foot: four of them.
    struct {
        const char* what;
        std::string text;
        bool focused;
        std::vector<std::string> rows;
    } cases[] = {
        {"one short row and the caret", "ab", true, {"ab_"}},
        {"the caret opens a row", "abcd", true, {"abcd", "_"}},
        {"not focused: no caret", "abcd", false, {"abcd"}},
        {"four rows", "abcdefghijklmno", true, {"abcd", "efgh", "ijkl", "mno_"}},
        {"a fifth row: the first goes", "abcdefghijklmnopq", true, {"efgh", "ijkl", "mnop", "q_"}},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        // Fifteen letters and the caret fill four rows of four exactly. Seventeen and the caret
        // need five rows, so the first is dropped and the rest move up, which keeps the caret in
        // view.
        textField(p, PmBtn{10, 100, 48, 40}, c.text, c.focused, true, look);
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.rows[i]) << c.what << ", row " << i;
            EXPECT_FLOAT_EQ(texts[i].x, 14.0f) << c.what;
            // The field's foot is at 100, so the rows stand at 130, 120, 110 and 100. The first
            // row shown takes the top place even after earlier ones were dropped.
            EXPECT_FLOAT_EQ(texts[i].y, 130.0f - 10.0f * static_cast<float>(i)) << c.what;
            EXPECT_GE(texts[i].y, 100.0f) << c.what << ": a row below the field";
        }
    }
}

TEST(WidgetsTest, ATextFieldsHintMayTakeAColourOfItsOwnAndItsTextKeepsTheTexts) {
    TextFieldLook look;
    look.textScale = 1;
    look.text[0] = look.text[1] = look.text[2] = 1.0f;
    look.hint = "ask...";
    look.hintAlpha = 0.7f;
    // Switches the hint from the text's colour to hintColour. The alpha still comes from
    // hintAlpha, 0.7 here, and text that is typed in keeps its own colour at full alpha.
    look.hintOwnColour = true;
    look.hintColour[0] = 0.4f, look.hintColour[1] = 0.4f, look.hintColour[2] = 0.5f;
    struct {
        const char* what;
        std::string text;
        float rgba[4];
    } cases[] = {
        {"empty: the hint in its colour", "", {0.4f, 0.4f, 0.5f, 0.7f}},
        {"typed into: the text's colour", "why", {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        textField(p, PmBtn{0, 0, 96, 36}, c.text, false, false, look);
        // A glyph vertex's colour is its fifth to eighth floats.
        ASSERT_GE(cv.glyphs.size(), 8u) << c.what;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(cv.glyphs[4 + k], c.rgba[k]) << c.what << ", float " << k;
    }
}

namespace {

// What a screen's own box painter was handed.
struct PaintedBox {
    int calls = 0;
    PmBtn r{};
    bool focused = false;
};
// The painter is a plain function with nowhere of its own to keep what it saw, so it leaves it
// here. The test clears it before each run.
PaintedBox g_paintedBox;
void paintTestBox(std::vector<float>& rects, const PmBtn& r, bool focused) {
    ++g_paintedBox.calls;
    g_paintedBox.r = r;
    g_paintedBox.focused = focused;
    // Pushes one quad and has it noted as a rectangle, which is how the test tells the painter's
    // box from one drawn by the field, noted as a button.
    pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.5f, 0.5f, 0.5f, 1.0f);
}

}  // namespace

TEST(WidgetsTest, ATextFieldWithItsScreensOwnBoxDrawsThatBoxOnlyAndStillTakesItsPress) {
    TextFieldLook look;
    look.box = paintTestBox;
    for (bool focused : {false, true}) {
        // Without this the call count would carry over from the unfocused run, and the second
        // check for 1 would fail.
        g_paintedBox = {};
        Canvas cv;
        // Pressed on the box's lower-left corner, to show that the press is answered from the
        // field's rectangle even though the field did not draw it.
        WidgetPanel p = cv.panel(BOX.x, BOX.y, true);
        EXPECT_TRUE(textField(p, BOX, "name", focused, focused, look)) << focused;
        EXPECT_EQ(g_paintedBox.calls, 1);
        EXPECT_EQ(g_paintedBox.focused, focused);
        EXPECT_EQ(g_paintedBox.r.x, BOX.x);
        EXPECT_EQ(g_paintedBox.r.w, BOX.w);
        // Only the painter's quad: none of the look's fill, edges or bevel,
        // and no box noted but what the painter noted.
        EXPECT_EQ(quadCount(cv.rects), 1u);
        EXPECT_TRUE(cv.of(LayoutKind::Button).empty());
        EXPECT_EQ(cv.of(LayoutKind::Rect).size(), 1u);
    }
}

TEST(WidgetsTest, ATextFieldOnItsScreensGroundDrawsOnlyItsText) {
    TextFieldLook look;
    look.textScale = 1;
    // A ready-made painter that pushes nothing and notes nothing. The text, the caret and the
    // press work as they do in any other field.
    look.box = textFieldOnGround;
    for (bool focused : {false, true}) {
        Canvas cv;
        WidgetPanel p = cv.panel(BOX.x + 1, BOX.y + 1, true);
        EXPECT_TRUE(textField(p, BOX, "name", focused, focused, look)) << focused;
        EXPECT_TRUE(cv.rects.empty()) << focused;
        EXPECT_TRUE(cv.of(LayoutKind::Button).empty()) << focused;
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 1u) << focused;
        EXPECT_EQ(texts[0].text, focused ? "name_" : "name");
    }
}

// ---- the scroll list ----

TEST(WidgetsTest, ClampScrollKeepsTheScrollOnTheList) {
    // A comparison with a not-a-number is false, so a clamp made of plain comparisons could let it
    // through to every row's position. The table asks for 0 instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        const char* what;
        float scroll, max, want;
    } cases[] = {
        {"inside", 30, 100, 30},      {"at the top", 0, 100, 0},    {"at the bottom", 100, 100, 100},
        {"past the bottom", 1e6f, 100, 100}, {"above the top", -5, 100, 0}, {"not a number", nan, 100, 0},
        {"all rows fit", 40, 0, 0},   {"a negative max", 40, -10, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(clampScroll(c.scroll, c.max), c.want) << c.what;
    // Ten rows of 18 are 180 pixels, of which 100 show, so 80 are left to scroll. Five rows are 90
    // and fit, which gives 0 and not -10.
    EXPECT_EQ(scrollListMax(10, 18, 100), 80.0f);
    EXPECT_EQ(scrollListMax(5, 18, 100), 0.0f);
}

TEST(WidgetsTest, ScrollListDrawsTheRowsWhollyInsideItsBox) {
    // Box from y 0 to 100, row 0's bottom at 82, rows 10 high every 20.
    const ScrollListLayout l{PmBtn{10, 0, 200, 100}, 82, 20};
    // Row i's bottom is at 82 + scroll - 20 x i. At scroll 12, row 0 reaches from 94 to 104 and
    // row 5 starts at -6, so both are left out whole; at 8, row 0 ends exactly at 100 and stays. A
    // scroll past the end is not pulled back here, and the list simply draws nothing.
    struct {
        const char* what;
        float scroll;
        std::vector<size_t> rows;
    } cases[] = {
        {"at the top", 0, {0, 1, 2, 3, 4}},
        {"row 0 half off the top, row 5 half below", 12, {1, 2, 3, 4}},
        {"row 0 just inside the top", 8, {0, 1, 2, 3, 4}},
        {"one row down", 20, {1, 2, 3, 4, 5}},
        {"at the end", 120, {6, 7, 8, 9}},
        {"past the end", 400, {}},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        std::vector<size_t> drawn;
        // The first function gives a row's height and the second draws it. A row is handed over
        // only if it is wholly inside, since nothing here clips a row that sticks out.
        scrollList(p, l, c.scroll, 10, [](size_t) { return 10.0f; },
                   [&](size_t i, float y) {
                       drawn.push_back(i);
                       EXPECT_GE(y, 0.0f) << c.what;
                       EXPECT_LE(y + 10.0f, 100.0f) << c.what;
                       // scrollRowY gives the same place without drawing, so other code can find a
                       // row where the list put it.
                       EXPECT_EQ(y, scrollRowY(l, c.scroll, i)) << c.what;
                   });
        EXPECT_EQ(drawn, c.rows) << c.what;
    }
}

TEST(WidgetsTest, ScrollListAnswersAPressWithTheRowUnderIt) {
    const ScrollListLayout l{PmBtn{10, 0, 200, 100}, 82, 20};
    // Row 0 covers 82 to 92 and row 1 covers 62 to 72, edges included, with 10 pixels between them
    // that belong to neither. In the last case row 0 has moved to 102 to 112 and the pointer is on
    // it, but the row is outside the box and so is not drawn and cannot be pressed.
    struct {
        const char* what;
        float x, y, scroll;
        int row;
    } cases[] = {
        {"row 0", 50, 85, 0, 0},
        {"row 0's top edge", 50, 92, 0, 0},
        {"between rows 0 and 1", 50, 75, 0, -1},
        {"row 1's bottom edge", 50, 62, 0, 1},
        {"row 2 scrolled up to row 1's place", 50, 65, 20, 2},
        {"left of the box", 9.9f, 85, 0, -1},
        {"right edge of the box", 210, 85, 0, 0},
        {"a row scrolled away", 50, 105, 20, -1},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y, true);
        EXPECT_EQ(scrollList(p, l, c.scroll, 10, [](size_t) { return 10.0f; }, [](size_t, float) {}), c.row)
            << c.what;
    }
}

// A screen that counts y down: the box from y 100 to 200, row 0's top at
// 104, rows 10 high every 20, row i drawn at its top edge.
TEST(WidgetsTest, ScrollListOnAYDownScreenDrawsAndPressesTheRowsWhollyInside) {
    const ScrollListLayout l{PmBtn{10, 100, 200, 100}, 104, 20, true};
    // Row i's top is at 104 - scroll + 20 x i. At scroll 14, row 0 is at 90, above the box, and
    // row 5 fills 190 to 200 and just fits. At -8, row 4 would cover 192 to 202 and is dropped.
    struct {
        const char* what;
        float scroll;
        std::vector<size_t> rows;
    } cases[] = {
        {"at the top", 0, {0, 1, 2, 3, 4}},
        {"row 0 off the top, row 5 on the lower edge", 14, {1, 2, 3, 4, 5}},
        {"row 0 at the top edge", 4, {0, 1, 2, 3, 4}},
        {"row 4 cut by the lower edge", -8, {0, 1, 2, 3}},
        {"at the end", 104, {5, 6, 7, 8, 9}},
        {"past the end", 400, {}},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        std::vector<size_t> drawn;
        scrollList(p, l, c.scroll, 10, [](size_t) { return 10.0f; },
                   [&](size_t i, float y) {
                       drawn.push_back(i);
                       EXPECT_GE(y, 100.0f) << c.what;
                       EXPECT_LE(y + 10.0f, 200.0f) << c.what;
                       EXPECT_EQ(y, 104.0f - c.scroll + 20.0f * static_cast<float>(i)) << c.what;
                   });
        EXPECT_EQ(drawn, c.rows) << c.what;
    }
    // In the last case the pointer at 198 is inside the box and on row 4, which covers 192 to 202.
    // That row is cut by the edge and not drawn, so the press finds nothing.
    struct {
        const char* what;
        float y, scroll;
        int row;
    } presses[] = {
        {"row 0", 108, 0, 0},
        {"row 1's top edge", 124, 0, 1},
        {"between rows 0 and 1", 119, 0, -1},
        {"row 3 scrolled up to row 0's place", 108, 60, 3},
        {"a row cut by the box's lower edge", 198, -8, -1},
    };
    for (const auto& c : presses) {
        Canvas cv;
        WidgetPanel p = cv.panel(50, c.y, true);
        EXPECT_EQ(scrollList(p, l, c.scroll, 10, [](size_t) { return 10.0f; }, [](size_t, float) {}), c.row)
            << c.what;
    }
}

TEST(WidgetsTest, ScrollListCountsTheRowsWhollyInside) {
    // Counts from row 0 at scroll 0 and takes edges as inside: a last row at 2 fits a box that
    // starts at 2, but not one that starts at 3. When row 0 itself sticks out the answer is 0,
    // even though rows after it would fit.
    struct {
        const char* what;
        ScrollListLayout layout;
        float rowHeight;
        size_t rows;
    } cases[] = {
        // Box from 0 to 100, row 0's bottom at 82, every 20: rows at 82, 62 ... 2.
        {"y up", {PmBtn{0, 0, 10, 100}, 82, 20}, 10, 5},
        {"y up, the last row on the lower edge", {PmBtn{0, 2, 10, 98}, 82, 20}, 10, 5},
        {"y up, the last row a pixel below", {PmBtn{0, 3, 10, 97}, 82, 20}, 10, 4},
        {"y up, row 0 above the box", {PmBtn{0, 0, 10, 100}, 95, 20}, 10, 0},
        // Box from 100 to 200, row 0's top at 104: rows at 104, 124 ... 184.
        {"y down", {PmBtn{0, 100, 10, 100}, 104, 20, true}, 10, 5},
        {"y down, rows the pitch high", {PmBtn{0, 100, 10, 100}, 104, 20, true}, 20, 4},
        {"y down, the last row on the lower edge", {PmBtn{0, 100, 10, 100}, 104, 20, true}, 16, 5},
        {"y down, row 0 above the box", {PmBtn{0, 100, 10, 100}, 99, 20, true}, 10, 0},
        {"a box lower than a row", {PmBtn{0, 100, 10, 8}, 100, 20, true}, 10, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(scrollListRowsShown(c.layout, c.rowHeight), c.rows) << c.what;
}

TEST(WidgetsTest, ScrollBarThumbShowsTheShareAndThePlaceOfTheList) {
    // A track 100 high from y 0: the thumb one pixel in, its length the share
    // shown (at least 20, at most the track), on top at scroll 0.
    const PmBtn track{200, 0, 10, 100};
    // The scroll here is a share from 0 to 1, not pixels. The length is 100 x 100 / content, held
    // between 20 and 100, and the thumb's foot is (100 - length) x (1 - scroll) + 1. Twice the
    // track half way down gives 50 x 0.5 + 1 = 26; content of 10000 would give a length of 1, so
    // 20 is used.
    struct {
        const char* what;
        float content, scroll;
        struct {
            float length, bottom;  // the thumb's length and its bottom edge
        } thumb;
    } cases[] = {
        {"the list fits", 80, 0, {100, 1}},
        {"twice the track, on top", 200, 0, {50, 51}},
        {"twice the track, half way", 200, 0.5f, {50, 26}},
        {"twice the track, at the end", 200, 1, {50, 1}},
        {"a long list keeps a thumb to grab", 10000, 0, {20, 81}},
        {"an empty list", 0, 0, {100, 1}},
    };
    for (const auto& c : cases) {
        // The arguments are the track's length, the content's length and the least length allowed.
        // Content of 0 has to give a full thumb and not a division by zero.
        EXPECT_FLOAT_EQ(scrollThumbLength(100, c.content, 20), c.thumb.length) << c.what;
        Canvas cv;
        WidgetPanel p = cv.panel();
        // An answer of -1 means no new scroll. It cannot be mistaken for a place on the list,
        // since those run from 0 to 1.
        EXPECT_EQ(scrollBar(p, track, c.content, c.scroll, ScrollBarLook{}), -1.0f) << c.what;
        ASSERT_EQ(cv.rects.size(), static_cast<size_t>(2 * PM_FLOATS_PER_QUAD)) << c.what;  // the track, then the thumb
        // The thumb quad's corners: (x0, y0) first, (x1, y1) at the third vertex.
        const float* q = cv.rects.data() + PM_FLOATS_PER_QUAD;
        const size_t v = PM_FLOATS_PER_QUAD / 6;
        float lo = q[1], hi = q[1], left = q[0], right = q[0];
        for (size_t k = 0; k < 6; ++k) {
            lo = std::min(lo, q[k * v + 1]), hi = std::max(hi, q[k * v + 1]);
            left = std::min(left, q[k * v]), right = std::max(right, q[k * v]);
        }
        EXPECT_FLOAT_EQ(lo, c.thumb.bottom) << c.what;
        // The thumb is drawn one pixel short at both ends, and its sides stand one pixel in, from
        // 201 to 209 on a track from 200 to 210.
        EXPECT_FLOAT_EQ(hi - lo, c.thumb.length - 2) << c.what;
        EXPECT_FLOAT_EQ(left, 201) << c.what;
        EXPECT_FLOAT_EQ(right, 209) << c.what;
    }
}

TEST(WidgetsTest, ScrollBarPressCentresTheThumbUnderThePointer) {
    const PmBtn track{200, 0, 10, 100};
    // The answer is (75 - y) / 50, held to 0 and 1: at y 50 it is 0.5, and at the track's top
    // edge, 100, it would be -0.5 and becomes 0. A list that fits has no way to travel, so a press
    // on its bar answers -1.
    struct {
        const char* what;
        float x, y, content;
        bool pressed;
        float want;
    } cases[] = {
        // Thumb 50 long: its middle travels from y 75 (scroll 0) to 25 (1).
        {"the thumb's top place", 205, 75, 200, true, 0},
        {"the middle", 205, 50, 200, true, 0.5f},
        {"the thumb's bottom place", 205, 25, 200, true, 1},
        {"the track's top edge", 205, 100, 200, true, 0},
        {"the track's bottom edge", 205, 0, 200, true, 1},
        {"beside the track", 211, 50, 200, true, -1},
        {"hovered, not pressed", 205, 50, 200, false, -1},
        {"a list that fits", 205, 50, 100, true, -1},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y, c.pressed);
        // The scroll passed in is 0.3 throughout and must not show in the answer, which depends on
        // the pointer alone.
        EXPECT_FLOAT_EQ(scrollBar(p, track, c.content, 0.3f, ScrollBarLook{}), c.want) << c.what;
    }
    // Under the pointer the thumb is lighter.
    Canvas off, over;
    WidgetPanel a = off.panel(), b = over.panel(205, 50);
    scrollBar(a, track, 200, 0, ScrollBarLook{});
    scrollBar(b, track, 200, 0, ScrollBarLook{});
    EXPECT_FLOAT_EQ(quadRed(off.rects, 1), 0.3f);
    EXPECT_FLOAT_EQ(quadRed(over.rects, 1), 0.5f);
}

// A look of the list's own: its colours, a thumb two pixels in, lit while
// the bar is held even with the pointer off it.
TEST(WidgetsTest, ScrollBarTakesItsLookAndLightsWhileHeld) {
    const PmBtn track{200, 0, 12, 100};
    // Starts from the default look and sets both insets to 2, so that the sides and the ends can
    // be told apart from the one-pixel default.
    ScrollBarLook look;
    look.thumb = {0.7f, 0.525f, 0.175f};
    look.lit = {0.95f, 0.7125f, 0.2375f};
    look.thumbAlpha = 1.0f;
    look.inset = look.endInset = 2.0f;
    struct {
        const char* what;
        float x, y;
        bool held;
        float red;
    } cases[] = {
        {"off the bar", 0, 0, false, 0.7f},
        {"under the pointer", 206, 50, false, 0.95f},
        {"held, the pointer gone off it", 0, 0, true, 0.95f},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y);
        // The held flag keeps the thumb lit while a drag has taken the pointer off the bar.
        // Content of 300 on a track of 100 makes the thumb a third of it.
        scrollBar(p, track, 300, 0, look, c.held);
        ASSERT_EQ(cv.rects.size(), static_cast<size_t>(2 * PM_FLOATS_PER_QUAD)) << c.what;
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 1), c.red) << c.what;
        // A third of the track, on top: 100 / 3 long, two pixels in.
        const QuadEdges e = quadEdges(cv.rects, 1);
        EXPECT_FLOAT_EQ(e.left, 202) << c.what;
        EXPECT_FLOAT_EQ(e.right, 210) << c.what;
        EXPECT_NEAR(e.hi, 98, 1e-4f) << c.what;
        EXPECT_NEAR(e.hi - e.lo, 100.0f / 3 - 4, 1e-4f) << c.what;
    }
    // The thumb's ends may sit on its place while its sides stand in.
    Canvas cv;
    WidgetPanel p = cv.panel();
    // The sides and the ends are inset separately: the thumb now fills its whole length of 33.3 up
    // to the track's top, and stays one pixel in from the sides.
    look.inset = 1.0f, look.endInset = 0.0f;
    scrollBar(p, track, 300, 0, look);
    const QuadEdges e = quadEdges(cv.rects, 1);
    EXPECT_FLOAT_EQ(e.left, 201);
    EXPECT_FLOAT_EQ(e.right, 211);
    EXPECT_NEAR(e.hi, 100, 1e-4f);
    EXPECT_NEAR(e.hi - e.lo, 100.0f / 3, 1e-4f);
}

// ---- the tab strip ----

TEST(WidgetsTest, TabStripLaysTabsSideBySideAndAnswersThePressedTab) {
    const PmBtn strip{0, 0, 306, 30};
    // Three tabs 100 wide, 3 apart: 0-100, 103-203, 206-306.
    for (size_t i = 0; i < 3; ++i) {
        // The gaps come off the strip before it is divided: (306 - 2 x 3) / 3 = 100 a tab, and tab
        // i starts at 103 x i.
        const PmBtn t = tabRect(strip, 3, i, 3);
        EXPECT_FLOAT_EQ(t.x, 103.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(t.w, 100.0f);
        EXPECT_EQ(t.h, 30.0f);
    }
    // With no tabs there is nothing to divide by, and the answer is a box without width.
    EXPECT_EQ(tabRect(strip, 0, 0, 3).w, 0.0f);
    struct {
        const char* what;
        float x;
        int tab;
    } cases[] = {
        {"first tab's left edge", 0, 0},  {"first tab's right edge", 100, 0}, {"the gap", 101.5f, -1},
        {"second tab", 150, 1},          {"last tab's right edge", 306, 2},   {"past the strip", 306.1f, -1},
    };
    const std::vector<std::string> labels{"ONE", "TWO", "A VERY LONG TAB NAME"};
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, 15, true);
        TabStripLook look;
        look.gap = 3;
        EXPECT_EQ(tabStrip(p, strip, labels, 1, look), c.tab) << c.what;
        // Each label inside its tab, the long one cut.
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 3u);
        // A tab of 100 holds twelve glyphs of 8, so nine letters and the dots remain.
        EXPECT_EQ(texts[2].text, "A VERY LO...");
        for (size_t i = 0; i < 3; ++i) {
            const PmBtn t = tabRect(strip, 3, i, 3);
            EXPECT_GE(texts[i].x, t.x) << c.what;
            EXPECT_LE(texts[i].x + texts[i].w, t.x + t.w) << c.what;
        }
        // The current tab is lit.
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 1), look.current[0]);
        EXPECT_FLOAT_EQ(quadRed(cv.rects, 0), look.tab[0]);
    }
}

TEST(WidgetsTest, TabStripCutIntoCellsGivesEveryPointOfItsGapsToOneTab) {
    // Tabs 0-100, 103-203, 206-306 on a strip 30 high.
    const PmBtn strip{0, 0, 306, 30};
    struct Case {
        const char* what;
        float lead, padY;  // the part of the gap before a tab that is its own; the cells' reach up and down
        float x, y;
        int tab;
        bool holdsEnd = false;  // the last cell holds its right edge
    };
    // A cell runs from its tab's left edge less the lead to the same point of the next tab, its
    // left edge included and its right one not. With no lead the cells start at 0, 103 and 206 and
    // end at 309; with a lead of 1.5 they start at -1.5, 101.5 and 204.5 and end at 307.5. Upper
    // and lower edges both count as inside.
    const Case cases[] = {
        // Each gap to the tab before it.
        {"first tab's left edge", 0, 0, 0, 15, 0},
        {"left of the strip", 0, 0, -0.1f, 15, -1},
        {"a gap, to the tab before it", 0, 0, 101.5f, 15, 0},
        {"just before the second tab", 0, 0, 102.9f, 15, 0},
        {"the second tab's left edge", 0, 0, 103, 15, 1},
        {"the last tab's right edge", 0, 0, 306, 15, 2},
        {"past the last tab, a gap's width", 0, 0, 308.9f, 15, 2},
        {"past the last cell", 0, 0, 309, 15, -1},
        {"the last cell's right edge, held", 0, 0, 309, 15, 2, true},
        {"past the last cell, held", 0, 0, 309.1f, 15, -1, true},
        {"a cell's right edge is the next one's", 0, 0, 103, 15, 1, true},
        {"the tabs' top edge", 0, 0, 50, 30, 0},
        {"just above the tabs", 0, 0, 50, 30.1f, -1},
        {"just below the tabs", 0, 0, 50, -0.1f, -1},
        // Each gap split down its middle, the cells 2 beyond the tabs' top and bottom.
        {"the first half of a gap", 1.5f, 2, 101.4f, 15, 0},
        {"the second half of a gap", 1.5f, 2, 101.5f, 15, 1},
        {"half a gap left of the first tab", 1.5f, 2, -1.5f, 15, 0},
        {"further left", 1.5f, 2, -1.6f, 15, -1},
        {"half a gap past the last tab", 1.5f, 2, 307.4f, 15, 2},
        {"the last cell's right edge", 1.5f, 2, 307.5f, 15, -1},
        {"the cells' lower edge", 1.5f, 2, 250, -2, 2},
        {"below the cells", 1.5f, 2, 250, -2.1f, -1},
        {"the cells' upper edge", 1.5f, 2, 250, 32, 2},
        {"above the cells", 1.5f, 2, 250, 32.1f, -1},
    };
    for (const Case& c : cases) {
        TabStripLook look;
        look.gap = 3;
        // Turns the gaps into part of the tabs. The tabs are drawn in the same places as before;
        // just the area that answers a press grows.
        look.pressInGaps = true;
        look.gapLead = c.lead;
        // The strip's ends reach as far as its gaps do.
        look.cellPadX[0] = c.lead;
        // The rest of the gap after the lead, so that the last cell is as wide as the others: 100
        // + 3 in both sets of cases.
        look.cellPadX[1] = look.gap - c.lead;
        look.cellPadY[0] = look.cellPadY[1] = c.padY;
        // Gives the last cell its right edge, at 309 here. The inner boundaries are not affected:
        // 103 still belongs to the second tab.
        look.lastCellHoldsEnd = c.holdsEnd;
        EXPECT_EQ(tabAt(strip, 3, look, c.x, c.y), c.tab) << c.what;
        // The strip's press is the cell's answer, and no press answers nothing.
        for (bool pressed : {true, false}) {
            Canvas cv;
            WidgetPanel p = cv.panel(c.x, c.y, pressed);
            EXPECT_EQ(tabStrip(p, strip, {"ONE", "TWO", "THREE"}, 0, look), pressed ? c.tab : -1) << c.what;
        }
    }
    // Off, the gaps answer nothing.
    TabStripLook plain;
    plain.gap = 3;
    EXPECT_EQ(tabAt(strip, 3, plain, 101.5f, 15), -1);
    // A strip without tabs has no cell to find, so the answer is -1 even at its corner.
    EXPECT_EQ(tabAt(strip, 0, plain, 0, 15), -1);
}

TEST(WidgetsTest, TabStripDrawsItsOptionsOnTheTabsItAnswersFor) {
    const PmBtn strip{0, 0, 306, 30};
    TabStripLook look;
    look.gap = 3;
    look.bevel = true;
    look.textCentred = false;
    look.textRise = 4;
    const float accent[4] = {0.9f, 0.8f, 0.1f, 1.0f}, veil[4] = {0.7f, 0.7f, 0.7f, 0.4f};
    std::copy(accent, accent + 4, look.accent);
    // Measured up from the tab's floor: 27 with a height of 3 ends exactly at the strip's top, 30.
    look.accentRise = 27;
    look.accentH = 3;
    std::copy(veil, veil + 4, look.veil);
    std::vector<TabStripTab> tabs(3);
    tabs[0].label = "ONE";
    tabs[1].label = "TWO";
    tabs[2].label = "BIG";
    // Gives this tab its own fill in place of the look's, but not when it is the current tab,
    // which takes the current colour like any other.
    tabs[2].ownFill = true;
    tabs[2].fill[0] = 0.33f;
    tabs[2].fill[3] = 1.0f;
    tabs[2].textScale = 1.5f;
    struct Case {
        const char* what;
        int current;
        float px;     // the pointer's x (y in the middle of the strip)
        // The veil goes on whichever tab is under the pointer, the current one included. The
        // pointer at 101.5 is in a gap and so veils none.
        int veiled;   // the tab under the veil, or -1
    };
    const Case cases[] = {
        {"the pointer away", 1, -50, -1},
        {"the pointer on the current tab", 1, 150, 1},
        {"the pointer on the set-apart tab", 0, 250, 2},
        {"the set-apart tab current", 2, 101.5f, -1},
    };
    for (const Case& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.px, 15, false);
        EXPECT_EQ(tabStrip(p, strip, tabs, c.current, look), -1) << c.what;
        // A bevelled tab is five quads (its fill first); the current one carries the bar; the veil comes last.
        const size_t quads = cv.rects.size() / PM_FLOATS_PER_QUAD;
        // Fifteen quads for three bevels, one for the bar on the current tab, and one more for the
        // veil if there is one.
        ASSERT_EQ(quads, 3 * 5 + 1 + (c.veiled >= 0 ? 1 : 0)) << c.what;
        EXPECT_EQ(cv.of(LayoutKind::Button).size(), 3u) << c.what;
        // Walks the list in draw order: five quads for a tab, then one more if that tab carries
        // the bar. After the loop it stands at the veil, if one was drawn.
        size_t q = 0;
        for (int i = 0; i < 3; ++i) {
            const PmBtn t = tabRect(strip, 3, static_cast<size_t>(i), 3);
            const float want = i == c.current ? look.current[0] : tabs[static_cast<size_t>(i)].ownFill ? 0.33f : look.tab[0];
            EXPECT_FLOAT_EQ(quadRed(cv.rects, q), want) << c.what << ", tab " << i;
            // The helper is named for glyphs but reads the first vertex of any quad, here the left
            // edge of the tab's fill.
            EXPECT_FLOAT_EQ(glyphX(cv.rects, q), t.x) << c.what << ", tab " << i;
            q += 5;
            if (i == c.current) {
                EXPECT_FLOAT_EQ(quadRed(cv.rects, q), accent[0]) << c.what;
                EXPECT_FLOAT_EQ(glyphX(cv.rects, q), t.x) << c.what;
                EXPECT_FLOAT_EQ(glyphY(cv.rects, q), t.y + 27) << c.what;
                ++q;
            }
        }
        if (c.veiled >= 0) {
            EXPECT_FLOAT_EQ(quadRed(cv.rects, q), veil[0]) << c.what;
            EXPECT_FLOAT_EQ(glyphX(cv.rects, q), tabRect(strip, 3, static_cast<size_t>(c.veiled), 3).x) << c.what;
        }
        // Every label on one line, raised off its tab's floor, centred on its tab; the set-apart one larger.
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 3u) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            const PmBtn t = tabRect(strip, 3, i, 3);
            EXPECT_FLOAT_EQ(texts[i].y, 4.0f) << c.what << ", tab " << i;
            // Compares middles, as the set-apart label is drawn at 1.5 and so is wider and taller,
            // 12 pixels against 8, while it shares the others' foot.
            EXPECT_NEAR(texts[i].x + texts[i].w / 2, t.x + t.w / 2, 1e-3f) << c.what << ", tab " << i;
            EXPECT_FLOAT_EQ(texts[i].h, i == 2 ? 12.0f : 8.0f) << c.what << ", tab " << i;
        }
    }
}

TEST(WidgetsTest, TabStripDividersShiftedLabelsAndTabsOfTheirOwnColours) {
    // Tabs 0-100, 103-203, 206-306, each followed by a 3-wide divider 34 high.
    const PmBtn strip{0, 0, 306, 30};
    TabStripLook look;
    look.gap = 3;
    // Moves a centred label this far right of its tab's middle. The label must still end inside
    // the tab, which the long third label checks.
    look.textDx = 1.5f;
    const float divider[4] = {0.2f, 0.4f, 0.3f, 0.5f};
    std::copy(divider, divider + 4, look.divider);
    look.dividerH = 34;
    std::vector<TabStripTab> tabs(3);
    tabs[0].label = "ONE";
    tabs[1].label = "TWO";
    tabs[2].label = std::string(40, 'W');  // longer than its tab
    tabs[1].ownText = tabs[2].ownText = true;
    tabs[1].text[0] = tabs[2].text[0] = 0.11f;
    tabs[1].currentText[0] = tabs[2].currentText[0] = 0.77f;
    // Two runs, so that the second tab is seen both with its ordinary text colour and with its
    // current one.
    for (int current : {0, 1}) {
        Canvas cv;
        WidgetPanel p = cv.panel();
        tabStrip(p, strip, tabs, current, look);
        // A fill, then its divider, for every tab.
        ASSERT_EQ(cv.rects.size() / PM_FLOATS_PER_QUAD, 6u) << current;
        for (size_t i = 0; i < 3; ++i) {
            const PmBtn t = tabRect(strip, 3, i, 3);
            EXPECT_FLOAT_EQ(quadRed(cv.rects, 2 * i + 1), divider[0]) << i;
            // Each divider stands in the gap after its tab, at 100, 203 and 306. The last one
            // starts where the strip ends and so lies outside it.
            EXPECT_FLOAT_EQ(glyphX(cv.rects, 2 * i + 1), t.x + t.w) << i;
        }
        const auto texts = cv.of(LayoutKind::Text);
        ASSERT_EQ(texts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const PmBtn t = tabRect(strip, 3, i, 3);
            // Centred 1.5 right of the tab's middle, and on the tab even when cut.
            if (i < 2) EXPECT_NEAR(texts[i].x + texts[i].w / 2, t.x + t.w / 2 + 1.5f, 1e-3f) << i;
            EXPECT_GE(texts[i].x, t.x) << i;
            EXPECT_LE(texts[i].x + texts[i].w, t.x + t.w) << i;
        }
        EXPECT_EQ(texts[2].text.substr(texts[2].text.size() - 3), "...");
        // Each label's first glyph: the look's colours for the first tab, the tabs' own for the others.
        size_t g = 0;
        for (size_t i = 0; i < 3; ++i) {
            const bool lit = static_cast<int>(i) == current;
            const float want = i == 0 ? (lit ? look.currentText[0] : look.text[0]) : (lit ? 0.77f : 0.11f);
            EXPECT_FLOAT_EQ(quadRed(cv.glyphs, g), want) << "current " << current << ", tab " << i;
            // Moves to the first glyph of the next label. "ONE" and "TWO" have three glyphs each;
            // the last label is as long as its cut left it.
            g += i == 2 ? texts[2].text.size() : 3;
        }
    }
}

// ---- the card grid ----

TEST(WidgetsTest, CardGridLaysCardsFromTheTopLeftAndDrawsOnlyThoseInside) {
    // Three columns of 60 x 40 cards 10 apart in a 200 x 95 area: two rows fit.
    CardGridLayout g;
    g.area = PmBtn{20, 5, 200, 95};
    g.columns = 3;
    g.cardW = 60, g.cardH = 40, g.gapX = 10, g.gapY = 10;
    // Card i is in column i % 3 and row i / 3. The area's top is 5 + 95 = 100, so x is 20 + 70 x
    // column and y is 100 - 40 - 50 x row: 60, 10, then -40, which is below the area's foot at 5.
    struct {
        size_t i;
        float x, y;
        bool inside;
    } cards[] = {
        {0, 20, 60, true}, {2, 160, 60, true}, {3, 20, 10, true}, {5, 160, 10, true}, {6, 20, -40, false},
    };
    for (const auto& c : cards) {
        const PmBtn r = cardRect(g, c.i);
        EXPECT_EQ(r.x, c.x) << c.i;
        EXPECT_EQ(r.y, c.y) << c.i;
        EXPECT_EQ(cardInside(g, c.i), c.inside) << c.i;
    }
    // Two rows need 40 + 10 + 40 = 90 of the 95 pixels. The gap counts between rows and not after
    // the last one.
    EXPECT_EQ(cardRowsThatFit(g), 2u);
    Canvas cv;
    WidgetPanel p = cv.panel();
    size_t drawn = 0;
    // Twenty cards are offered and six have room. Comparing i with the running count checks that
    // they come in order from 0 with none left out.
    cardGrid(p, g, 20, [&](size_t i, const PmBtn& r, bool) {
        EXPECT_EQ(i, drawn++);
        EXPECT_TRUE(cardInside(g, i));
        EXPECT_EQ(r.x, cardRect(g, i).x);
    });
    EXPECT_EQ(drawn, 6u);
    // Fewer cards than places: only those.
    drawn = 0;
    cardGrid(p, g, 4, [&](size_t, const PmBtn&, bool) { ++drawn; });
    EXPECT_EQ(drawn, 4u);
}

TEST(WidgetsTest, CardGridAnswersThePressedCard) {
    CardGridLayout g;
    g.area = PmBtn{20, 5, 200, 95};
    g.columns = 3;
    g.cardW = 60, g.cardH = 40, g.gapX = 10, g.gapY = 10;
    // Card edges count as hits: card 0's upper-left corner is 20, 100 and card 5's lower-right one
    // is 220, 10. In the last case the point 50, 0 is on the top edge of where card 6 would be,
    // but that card is outside the area and does not answer.
    struct {
        const char* what;
        float x, y;
        size_t count;
        int card;
    } cases[] = {
        {"first card's upper-left corner", 20, 100, 6, 0},
        {"the gap between cards 0 and 1", 85, 80, 6, -1},
        {"card 4", 120, 30, 6, 4},
        {"card 4, when only four exist", 120, 30, 4, -1},
        {"card 5's lower-right corner", 220, 10, 6, 5},
        {"below the area", 50, 0, 20, -1},
    };
    for (const auto& c : cases) {
        Canvas cv;
        WidgetPanel p = cv.panel(c.x, c.y, true);
        std::vector<bool> hovered;
        EXPECT_EQ(cardGrid(p, g, c.count, [&](size_t, const PmBtn&, bool h) { hovered.push_back(h); }), c.card)
            << c.what;
        // The hover flag handed to the drawing function must be set for the card that is answered
        // and for no other, so the highlight and the press agree.
        for (size_t i = 0; i < hovered.size(); ++i)
            EXPECT_EQ(hovered[i], static_cast<int>(i) == c.card) << c.what << " card " << i;
    }
}

}  // namespace

// A screen that draws through records of its own draws a window from its
// parts and its placed title: for a look of flat shapes they must push
// exactly what framedWindow pushes, its ground the window's own box.
TEST(WidgetsTest, FramedWindowPartsAndTitleAreWhatItDraws) {
    const PmBtn r{200, 100, 400, 280};
    // Looks with flat shapes and no close box, since the parts cover the window's own shapes and a
    // close box would add quads to the drawn list.
    FramedWindowLook border{.closeSize = 0};
    FramedWindowLook lines{.edge = FramedWindowLook::Edge::Lines, .cornerArm = 0, .lightLine = {0.5f, 0.6f, 1},
                           .darkLine = {0.2f, 0.3f, 0.4f}, .barHeight = 0, .titleDrop = 18, .closeSize = 0};
    FramedWindowLook inner{.edge = FramedWindowLook::Edge::Inner, .edgeColour = {0.35f, 0.35f, 0.35f},
                           .barHeight = 3, .titleScale = 3, .titleDrop = 44, .titleCentred = true, .closeSize = 0};
    FramedWindowLook ruledDown = border;
    ruledDown.edge = FramedWindowLook::Edge::None;
    ruledDown.ruleHeight = 2;
    ruledDown.ruleBelowBar = true;
    ruledDown.flatMount = true;
    ruledDown.mount = 4;
    // Checks that the parts come out already laid for a y-down screen, so that the caller can push
    // them as they are.
    ruledDown.yDown = true;
    struct {
        const char* what;
        FramedWindowLook look;
        std::string title, shown;
        // Ground, four edges and a bar make 6; the lines look has no bar and no corner marks and
        // makes 5; mount, ground, bar and rule make 4.
        size_t parts;
    } cases[] = {
        {"border", border, "INVENTORY", "INVENTORY", 6},
        {"lines, no bar", lines, "SKIN EDITOR", "SKIN EDITOR", 5},
        // From x 10 to 8 short of the right edge: 36 glyphs of 10.4 fit, 37 are cut.
        {"lines, a title filling its room", lines, std::string(36, 'W'), std::string(36, 'W'), 5},
        {"lines, a title one glyph too long", lines, std::string(37, 'W'), std::string(33, 'W') + "...", 5},
        {"inner edge over a thin bar, centred title", inner, "PLAYER LOGIN", "PLAYER LOGIN", 6},
        // 17 glyphs of 24 cannot stand centred 8 short of either edge; from
        // x 10 the room of 382 holds 15: 12 and "...".
        {"inner edge, title too long to centre", inner, "PLAYER LOGIN NOW!", "PLAYER LOGIN...", 6},
        {"flat mount and rule counting y down", ruledDown, "LEDGER", "LEDGER", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas drawn;
        WidgetPanel p = drawn.panel();
        p.textStyle.yDown = c.look.yDown;
        framedWindow(p, r, c.title, c.look);

        const std::vector<FramedWindowPart> parts = framedWindowParts(r, c.look);
        EXPECT_EQ(parts.size(), c.parts);
        std::vector<float> rects, glyphs;
        int grounds = 0;
        for (const FramedWindowPart& part : parts) {
            EXPECT_EQ(part.kind, FramedWindowPart::Kind::Rect);
            const PmBtn& b = part.box;
            if (part.role == FramedWindowPart::Role::Ground) {
                ++grounds;
                EXPECT_TRUE(b.x == r.x && b.y == r.y && b.w == r.w && b.h == r.h);
            }
            // Pushes the parts in the order they were given, so that comparing with the drawn list
            // checks their order as well as their boxes and colours.
            pm_pushShapeRect(rects, b.x, b.y, b.w, b.h, part.colour[0], part.colour[1], part.colour[2],
                             part.colour[3]);
        }
        // A caller finds the window's own box by this role, so there must be exactly one, and it
        // must be the window's rectangle without the mount.
        EXPECT_EQ(grounds, 1);
        EXPECT_EQ(rects, drawn.rects);

        const FramedWindowTitle t = framedWindowTitle(r, c.title, c.look);
        EXPECT_EQ(t.shown, c.shown);
        const float* tc = c.look.title;
        // Glyphs are 8 pixels at scale 1, so the title's scale is multiplied by 8 here. The shown
        // text already includes the dots of a cut title.
        pm_pushGlyphs(glyphs, t.shown, t.x, t.y, 8.0f * t.scale, tc[0], tc[1], tc[2], 1, p.textStyle);
        EXPECT_EQ(glyphs, drawn.glyphs);
        // The title stays inside the window, short of its right edge.
        EXPECT_LE(t.x + textWidth(t.shown, t.scale), r.x + r.w - 8.0f);
    }
}

// Bevelled grounds, bars and mounts and corner marks come out as such parts,
// in the order they are drawn: a screen drawing flat records cannot take them.
TEST(WidgetsTest, FramedWindowPartsNameTheirBevelsAndCorners) {
    const PmBtn r{0, 0, 300, 200};
    // With cornersOverBar the marks are drawn last, after the bar and its rule; otherwise they
    // come before the bar.
    FramedWindowLook look{.edge = FramedWindowLook::Edge::Bevel, .cornerArm = 6, .mount = 3, .barBevel = true,
                          .ruleHeight = 2, .cornersOverBar = true, .closeSize = 0};
    using K = FramedWindowPart::Kind;
    using R = FramedWindowPart::Role;
    // A bevel or a set of corner marks is one part, although it is drawn as several quads. The
    // kind tells a caller how to draw it and the role what it belongs to.
    const std::vector<std::pair<K, R>> want = {
        {K::Bevel, R::Mount}, {K::Bevel, R::Ground}, {K::Bevel, R::Bar}, {K::Rect, R::Rule}, {K::Corners, R::Corners}};
    const auto parts = framedWindowParts(r, look);
    ASSERT_EQ(parts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(parts[i].kind, want[i].first) << i;
        EXPECT_EQ(parts[i].role, want[i].second) << i;
    }
    // The corner marks go round the mount.
    EXPECT_EQ(parts.back().box.x, -3.0f);
    // The mount reaches 3 beyond the window on both sides: 300 + 2 x 3 = 306, starting from -3.
    EXPECT_EQ(parts.back().box.w, 306.0f);
}
