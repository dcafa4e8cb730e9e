#pragma once
#include <string>
#include <vector>

#include "kit/widgets/button.h"
#include "kit/widgets/widget_panel.h"

// The red close box of a window with its "X", textDx in from the box's left
// edge; flat, or bevelled.
ButtonFace closeBoxFace(float red, float textDx, bool bevel = false);

// A framed window: a ground, an edge, a title bar along its top with the
// title, and a close box at the bar's right end.
struct FramedWindowLook {
    enum class Edge {
        // A plain ground with a 2-pixel border just outside it.
        Border,
        // A bevelled ground with corner marks of arm `cornerArm` (none when 0).
        Bevel,
        // A plain ground with one-pixel lines just inside it, lightLine along
        // the top and the left, darkLine along the bottom and the right, and
        // corner marks as Bevel's.
        Lines,
        // A plain ground alone.
        None,
        // A plain ground with an edge edgeWidth wide edgeInset in from its
        // sides, drawn over the bar (or under it, edgeUnderBar): its left,
        // right and top sides in edgeColour at alpha edgeAlpha, its bottom
        // side at alpha bottomEdgeAlpha.
        Inner,
    };
    Edge edge = Edge::Border;
    // Bevel: the ground one flat fill rather than bevelled (the corner marks
    // and the mount stay).
    bool flatGround = false;
    float ground[4] = {0.08f, 0.1f, 0.14f, 0.97f};
    float edgeColour[3] = {0.4f, 0.55f, 0.7f};
    float cornerArm = 6.0f;
    float lightLine[3] = {0.0f, 0.0f, 0.0f}, darkLine[3] = {0.0f, 0.0f, 0.0f};
    // Inner: how wide the edge is, how opaque along the left, right and top
    // sides and along the bottom, and how far in from the window's sides.
    float edgeWidth = 2.0f;
    float edgeAlpha = 1.0f;
    float bottomEdgeAlpha = 1.0f;
    float edgeInset = 0.0f;
    // Inner: the edge drawn before the bar, so an opaque bar (and its rule)
    // hides the parts of it that run under them.
    bool edgeUnderBar = false;
    // A bevelled mount `mount` wide round the window, drawn first; the
    // corner marks then go round the mount (none when 0 wide).
    float mount = 0.0f;
    float mountColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The mount one flat fill rather than bevelled.
    bool flatMount = false;
    // Bevel and Lines with a mount: the corner marks round the ground rather
    // than round the mount.
    bool cornersOnGround = false;
    // How the bevelled mount, ground and bar shade their edges: the overlay's
    // by default, the deeper shade of the item screens, or the hotbar's.
    BevelShade shade = BevelShade::Overlay;
    // No bar when 0 high.
    float barHeight = 30.0f;
    float bar[3] = {0.12f, 0.18f, 0.28f};
    float barAlpha = 1.0f;
    // The bar bevelled rather than flat.
    bool barBevel = false;
    // The bar stands barInset in from the window's top, left and right edges
    // (0: along them), its rule as wide as the bar.
    float barInset = 0.0f;
    // A rule along the bar's lower edge (none when 0 high).
    float ruleHeight = 0.0f;
    float rule[3] = {0.0f, 0.0f, 0.0f};
    // The rule just below the bar, over the window's ground, rather than
    // along the bar's own lower edge.
    bool ruleBelowBar = false;
    // The rule stands ruleInset in from either end of the bar (0: as wide
    // as the bar), and is this opaque.
    float ruleInset = 0.0f;
    float ruleAlpha = 1.0f;
    // Bevel and Lines: the corner marks drawn after the bar (and its rule), so
    // the upper ones show over it.
    bool cornersOverBar = false;
    // The title's lower-left corner stands titleDx in from the window's left
    // edge and titleDrop down from its top.
    float titleScale = 1.3f;
    float titleDx = 10.0f, titleDrop = 23.0f;
    float title[3] = {0.7f, 0.9f, 1.0f};
    // The title ends titleGap before the close box (without one, 8 pixels
    // short of the window's right edge), cut there with titleMark.
    float titleGap = 0.0f;
    const char* titleMark = "...";
    // The title centred across the window when it keeps as far from the left
    // edge as its end must keep from the right; otherwise it stands titleDx in.
    bool titleCentred = false;
    // A title too long for its room drawn smaller, down to titleMinScale, its
    // middle where it stood, before it is cut (0: never smaller).
    float titleMinScale = 0.0f;
    // The close box: closeSize square, its lower-left corner closeRight in
    // from the window's right edge and closeDrop down from its top. A window
    // with closeSize 0 has none: nothing is drawn there and no press closes it.
    float closeSize = 24.0f, closeRight = 28.0f, closeDrop = 28.0f;
    ButtonFace close = closeBoxFace(0.65f, 6.0f);
    // y counts down from the top of the target, as the lists of screens drawn
    // with a top-left projection do: the window's top edge is at r.y, its bar,
    // title and close box stand down from there, a bevel is lit along its
    // upper row, and the layout record is told so. The panel's text style
    // counts y down too.
    bool yDown = false;
};

// The ruled look of the windows an NPC opens: a bevelled ground with corner
// marks (arm 6) drawn over a title bar 28 high ruled 2 high along its lower
// edge, the title at scale 1.1 standing 8 in and 22 down, and a 22-pixel
// close box 4 in from the top-right corner with its "X" 6 in and 4 up.
struct RuledWindowColours {
    PmRgb ground;
    float groundAlpha = 0.97f;
    PmRgb edge, bar, rule, title, close;
    bool closeBevel = false;
};
FramedWindowLook ruledWindowLook(const RuledWindowColours& c);

// The parts of a framed window as it is laid out.
struct FramedWindow {
    PmBtn close;
    // The window below its title bar.
    PmBtn body;
    // The pointer pressed the close box in this call.
    bool closePressed = false;
};

// Where the close box and the body of a window over r lie, without drawing.
FramedWindow framedWindowLayout(const PmBtn& r, const FramedWindowLook& look);

// One shape of a window's frame, in drawing order: a flat rectangle, a
// bevelled box in the look's shade, or the corner marks round a box (arm
// look.cornerArm, in the colour's first three parts).
struct FramedWindowPart {
    enum class Kind { Rect, Bevel, Corners };
    // What the shape is of the window, so a screen can tell its ground apart.
    enum class Role { Mount, Ground, Edge, Bar, Rule, Corners };
    Kind kind = Kind::Rect;
    Role role = Role::Ground;
    PmBtn box{};
    float colour[4] = {0, 0, 0, 0};
};
// The window's title as it is placed: the text shown (cut to its room),
// its pen's start and its scale.
struct FramedWindowTitle {
    std::string shown;
    float x = 0, y = 0, scale = 1;
};
// The shapes of the window over r below its title and close box, in the order
// framedWindow draws them, and its title; a screen that draws through records
// of its own draws these.
std::vector<FramedWindowPart> framedWindowParts(const PmBtn& r, const FramedWindowLook& look);
FramedWindowTitle framedWindowTitle(const PmBtn& r, const std::string& title, const FramedWindowLook& look);
// Draws the window over r with its title (cut with "..." before the close
// box) and answers a press on the close box. Its shapes are wound as the
// panel winds its glyphs.
FramedWindow framedWindow(WidgetPanel& panel, const PmBtn& r, const std::string& title, const FramedWindowLook& look);
