/*
 * Describes a window as plain data first and draws it second. framedWindowLayout places the close
 * box and the body, framedWindowParts lists the frame's shapes, framedWindowTitle cuts and places
 * the text, and framedWindow runs all three over the same rectangle and look. Later shapes cover
 * earlier ones, so the order of the list is part of the look. Each step reads yDown itself, so a
 * change to where something stands has to be made for both directions.
 */
#include "kit/widgets/framed_window.h"

#include <algorithm>
#include <cstring>

#include "kit/layout_record.h"
#include "kit/text_layout.h"

// Only the red part varies; green, blue and alpha are fixed. The label is not centred, so textDx
// and textDy decide where it stands.
ButtonFace closeBoxFace(float red, float textDx, bool bevel) {
    return ButtonFace{.fill = {red, 0.15f, 0.15f, 0.9f},
                      .bevel = bevel,
                      .textScale = 1.2f,
                      .centred = false,
                      .textDx = textDx,
                      .textDy = 5.0f};
}

FramedWindowLook ruledWindowLook(const RuledWindowColours& c) {
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // new one goes in at its declared place. Fields not named keep the struct's defaults: no
    // mount, y counting up.
    FramedWindowLook l{.edge = FramedWindowLook::Edge::Bevel,
                       .ground = {c.ground.r, c.ground.g, c.ground.b, c.groundAlpha},
                       .edgeColour = {c.edge.r, c.edge.g, c.edge.b},
                       .cornerArm = 6,
                       .barHeight = 28,
                       .bar = {c.bar.r, c.bar.g, c.bar.b},
                       .ruleHeight = 2,
                       .rule = {c.rule.r, c.rule.g, c.rule.b},
                       .cornersOverBar = true,
                       .titleScale = 1.1f,
                       .titleDx = 8,
                       .titleDrop = 22,
                       .title = {c.title.r, c.title.g, c.title.b},
                       .closeSize = 22,
                       .closeRight = 26,
                       .closeDrop = 26};
    l.close = placedLabelFace(c.close, 0.9f, PmRgb{1, 1, 1}, 1.2f, 6, 4);
    l.close.bevel = c.closeBevel;
    return l;
}

FramedWindow framedWindowLayout(const PmBtn& r, const FramedWindowLook& l) {
    FramedWindow w;
    if (l.yDown) {
        // r.y is the window's top edge; the close box's top stands
        // closeDrop - closeSize down from it, the body below the bar.
        w.close = PmBtn{r.x + r.w - l.closeRight, r.y + (l.closeDrop - l.closeSize), l.closeSize, l.closeSize};
        w.body = PmBtn{r.x, r.y + (l.barHeight + l.barInset), r.w, r.h - l.barHeight - l.barInset};
        return w;
    }
    // Here r.y is the window's bottom edge. For a window 200 high at y 100, with closeDrop 28 and
    // closeSize 24, the box runs from 272 to 296, 4 below the top at 300.
    w.close = PmBtn{r.x + r.w - l.closeRight, r.y + r.h - l.closeDrop, l.closeSize, l.closeSize};
    // The bar takes its height off the upper end, so the body keeps r.y. The height is not
    // clamped: r must be at least barHeight + barInset high for the body to have one.
    w.body = PmBtn{r.x, r.y, r.w, r.h - l.barHeight - l.barInset};
    return w;
}

// Appends the shapes back to front: mount, ground, then bar and rule. The corner marks and the
// inner edge go in before or after the bar, as the look asks. A mount, bar or rule without size is
// left out of the list.
std::vector<FramedWindowPart> framedWindowParts(const PmBtn& r, const FramedWindowLook& l) {
    using Kind = FramedWindowPart::Kind;
    using Role = FramedWindowPart::Role;
    std::vector<FramedWindowPart> parts;
    auto add = [&](Kind kind, Role role, const PmBtn& box, float red, float green, float blue, float a) {
        FramedWindowPart part;
        part.kind = kind;
        part.role = role;
        part.box = box;
        part.colour[0] = red;
        part.colour[1] = green;
        part.colour[2] = blue;
        part.colour[3] = a;
        parts.push_back(part);
    };
    // Alpha comes separately because most of the look's colours hold three parts and keep their
    // opacity, if they have one, in a field of its own.
    auto rect = [&](Role role, float x, float y, float rw, float rh, const float* c, float a) {
        add(Kind::Rect, role, PmBtn{x, y, rw, rh}, c[0], c[1], c[2], a);
    };
    const float* g = l.ground;
    const float* e = l.edgeColour;
    const bool down = l.yDown;
    if (l.mount > 0.0f) {
        const float* m = l.mountColour;
        // The mount grows the box on both sides, hence twice its width: a mount of 3 round a
        // window 100 wide starts 3 to the left and is 106 wide.
        const PmBtn mount{r.x - l.mount, r.y - l.mount, r.w + 2 * l.mount, r.h + 2 * l.mount};
        add(l.flatMount ? Kind::Rect : Kind::Bevel, Role::Mount, mount, m[0], m[1], m[2], m[3]);
    }
    if (l.edge == FramedWindowLook::Edge::Border) {
        rect(Role::Ground, r.x, r.y, r.w, r.h, g, g[3]);
        // These two strips are 4 longer than the window and so fill the border's corners; the side
        // strips then span only r.h and overlap nothing. All four sides look alike, so the y
        // direction does not matter here.
        rect(Role::Edge, r.x - 2, r.y - 2, r.w + 4, 2, e, 1);
        rect(Role::Edge, r.x - 2, r.y + r.h, r.w + 4, 2, e, 1);
        rect(Role::Edge, r.x - 2, r.y, 2, r.h, e, 1);
        rect(Role::Edge, r.x + r.w, r.y, 2, r.h, e, 1);
    } else if (l.edge == FramedWindowLook::Edge::Lines) {
        rect(Role::Ground, r.x, r.y, r.w, r.h, g, g[3]);
        const float* hi = l.lightLine;
        const float* lo = l.darkLine;
        // The light line runs along the top, which is r.y itself when y counts down.
        const float topY = down ? r.y : r.y + r.h - 1, bottomY = down ? r.y + r.h - 1 : r.y;
        // The light lines go in before the dark ones, so at the two corners where a light line
        // meets a dark one the dark pixel stays on top.
        rect(Role::Edge, r.x, topY, r.w, 1, hi, 1);
        rect(Role::Edge, r.x, r.y, 1, r.h, hi, 1);
        rect(Role::Edge, r.x, bottomY, r.w, 1, lo, 1);
        rect(Role::Edge, r.x + r.w - 1, r.y, 1, r.h, lo, 1);
    } else if (l.edge == FramedWindowLook::Edge::None || l.edge == FramedWindowLook::Edge::Inner || l.flatGround) {
        rect(Role::Ground, r.x, r.y, r.w, r.h, g, g[3]);
    } else {
        add(Kind::Bevel, Role::Ground, r, g[0], g[1], g[2], g[3]);
    }
    // Called at one of two places below, before or after the bar, and never at both. The arm's
    // length is not stored in the part; whoever draws it takes cornerArm from the look.
    auto corners = [&] {
        const float m = l.cornersOnGround ? 0.0f : l.mount;
        add(Kind::Corners, Role::Corners, PmBtn{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}, e[0], e[1], e[2], 1);
    };
    const bool bevel =
        (l.edge == FramedWindowLook::Edge::Bevel || l.edge == FramedWindowLook::Edge::Lines) && l.cornerArm > 0.0f;
    // The inner edge: its top side is the row at r.y when y counts down.
    auto innerEdge = [&] {
        const float ew = l.edgeWidth, in = l.edgeInset;
        // With an inset of 4 and an edge 2 wide on a window 100 wide, eW is 92 and the right strip
        // runs from 94 to 96, leaving the same 4 pixels as on the left.
        const float ex = r.x + in, ey = r.y + in, eW = r.w - 2 * in, eH = r.h - 2 * in;
        const float topY = down ? ey : ey + eH - ew, bottomY = down ? ey + eH - ew : ey;
        rect(Role::Edge, ex, ey, ew, eH, e, l.edgeAlpha);
        rect(Role::Edge, ex + eW - ew, ey, ew, eH, e, l.edgeAlpha);
        rect(Role::Edge, ex, topY, eW, ew, e, l.edgeAlpha);
        rect(Role::Edge, ex, bottomY, eW, ew, e, l.bottomEdgeAlpha);
    };
    const bool inner = l.edge == FramedWindowLook::Edge::Inner;
    if (inner && l.edgeUnderBar) innerEdge();
    if (bevel && !l.cornersOverBar) corners();
    // The bar along the window's top: its upper edge barInset below it.
    const float barY = down ? r.y + l.barInset : r.y + r.h - l.barHeight - l.barInset;
    const float barX = r.x + l.barInset, barW = r.w - 2 * l.barInset;
    if (l.barHeight > 0.0f)
        add(l.barBevel ? Kind::Bevel : Kind::Rect, Role::Bar, PmBtn{barX, barY, barW, l.barHeight}, l.bar[0],
            l.bar[1], l.bar[2], l.barAlpha);
    if (l.barHeight > 0.0f && l.ruleHeight > 0.0f) {
        // With y up, barY is the bar's lower edge; with y down it is the upper one, so barHeight
        // has to be added to reach the lower. A 28-high bar with a 2-high rule inside it puts the
        // rule at barY + 26 there.
        float ruleY = l.ruleBelowBar ? barY - l.ruleHeight : barY;
        if (down) ruleY = l.ruleBelowBar ? barY + l.barHeight : barY + (l.barHeight - l.ruleHeight);
        rect(Role::Rule, barX + l.ruleInset, ruleY, barW - 2 * l.ruleInset, l.ruleHeight, l.rule, l.ruleAlpha);
    }
    if (bevel && l.cornersOverBar) corners();
    if (inner && !l.edgeUnderBar) innerEdge();
    return parts;
}

FramedWindowTitle framedWindowTitle(const PmBtn& r, const std::string& title, const FramedWindowLook& l) {
    // The title ends before the close box, cut when it would run under it
    // (without one, 8 pixels short of the window's right edge).
    const bool down = l.yDown;
    const float endGap = l.closeSize > 0.0f ? l.closeRight + l.titleGap : 8.0f;
    const float half = textWidth(title, l.titleScale) / 2;
    // Where a title of this scale stands: its lower edge titleDrop down from
    // the window's top, a smaller one keeping its middle where it stood.
    auto titleY = [&](float scale) {
        // Both forms keep y + 4 * scale constant, which holds the middle still. With y up,
        // titleScale 1.5 and titleDrop 23, the middle is 23 - 6 = 17 below the top; at scale 1 the
        // text starts 21 below, and 21 - 4 is 17 again.
        if (down) return r.y + (l.titleDrop - 4.0f * (l.titleScale + scale));
        return r.y + r.h - l.titleDrop + 4.0f * (l.titleScale - scale);
    };
    // Measured with the whole title at full scale, so a centred title is neither cut nor shrunk.
    // In a window 300 wide with endGap 28 it may be up to 244 wide; a longer one falls through to
    // the left-hand placement.
    if (l.titleCentred && half <= r.w / 2 - endGap)
        return FramedWindowTitle{title, r.x + r.w / 2 - half, titleY(l.titleScale), l.titleScale};
    const float titleX = r.x + l.titleDx;
    const float room = r.x + r.w - endGap - titleX;
    float scale = l.titleScale;
    // The scale must be settled before the cut, because fitToWidth measures at it. When
    // titleMinScale stops the shrinking early, the text is still too long and the cut takes off
    // the rest.
    if (l.titleMinScale > 0.0f) scale = std::max(l.titleMinScale, scaleToFit(title.size(), room, l.titleScale));
    // A cut title ends at its first zero byte, as a C string drawn.
    std::string shown = fitToWidth(title, room, scale, l.titleMark);
    shown.resize(std::strlen(shown.c_str()));
    return FramedWindowTitle{shown, titleX, titleY(scale), scale};
}

FramedWindow framedWindow(WidgetPanel& p, const PmBtn& r, const std::string& title, const FramedWindowLook& l) {
    FramedWindow w = framedWindowLayout(r, l);
    // The window's shapes are wound as its panel winds its glyphs.
    const PmWinding wd = p.textStyle.winding;
    const bool down = l.yDown;
    for (const FramedWindowPart& part : framedWindowParts(r, l)) {
        const PmBtn& b = part.box;
        const float* c = part.colour;
        switch (part.kind) {
            case FramedWindowPart::Kind::Rect:
                // The record is told the y direction as well, since the box alone does not say
                // which of its edges is the upper one.
                layoutNoteBox(LayoutKind::Rect, b.x, b.y, b.w, b.h, down);
                pm_pushShapeRect(p.rects, b.x, b.y, b.w, b.h, c[0], c[1], c[2], c[3], wd);
                break;
            case FramedWindowPart::Kind::Bevel:
                pushShadedBevel(p.rects, b, c, l.shade, false, wd, down);
                break;
            case FramedWindowPart::Kind::Corners:
                layoutNoteBox(LayoutKind::Frame, b.x, b.y, b.w, b.h, down);
                pm_pushPanelCorners(p.rects, b.x, b.y, b.w, b.h, c[0], c[1], c[2], l.cornerArm, 1.0f, false, wd);
                break;
        }
    }
    const FramedWindowTitle t = framedWindowTitle(r, title, l);
    pm_pushText(p.glyphs, t.shown, t.x, t.y, t.scale, l.title[0], l.title[1], l.title[2], 1, p.textStyle);
    // The close box comes last, over the bar, and one call both draws it and reports the press.
    // With closeSize 0 the call is skipped and closePressed keeps its false.
    if (l.closeSize > 0.0f) w.closePressed = button(p, w.close, "X", l.close);
    return w;
}
