/*
 * Draws a button and reports its press in one call, with no state kept between frames. button asks
 * the panel whether the pointer is over the box, picks the fill and text colour from that, and
 * adds shapes to the panel's rects and the label to its glyphs. Bevels go through pushShadedBevel,
 * which takes its edge colours by shade and its edge rows by the direction y counts.
 */
#include "kit/widgets/button.h"

#include "kit/layout_record.h"

namespace {
// pm_pushBevelBox's box on a target whose y counts down: the same fill and
// edges, its upper edge the row at r.y and its lower edge the row at the
// bottom, noted so to the layout record.
void pushBevelBoxYDown(std::vector<float>& list, const PmBtn& r, PmRgb fill, PmRgb topLeft, PmRgb bottomRight,
                       float a, PmWinding winding) {
    layoutNoteBox(LayoutKind::Button, r.x, r.y, r.w, r.h, true);
    pm_pushShapeRect(list, r.x, r.y, r.w, r.h, fill.r, fill.g, fill.b, a, winding);
    const PmRgb& t = topLeft;
    const PmRgb& d = bottomRight;
    // The strips overlap at the corners: bottom and right come later, so they land over the
    // bottom-left and top-right ones.
    pm_pushShapeRect(list, r.x, r.y, r.w, 1, t.r, t.g, t.b, a, winding);                  // top
    pm_pushShapeRect(list, r.x, r.y, 1, r.h, t.r, t.g, t.b, a, winding);                  // left
    pm_pushShapeRect(list, r.x, r.y + r.h - 1, r.w, 1, d.r, d.g, d.b, a, winding);        // bottom
    pm_pushShapeRect(list, r.x + r.w - 1, r.y, 1, r.h, d.r, d.g, d.b, a, winding);        // right
}
}  // namespace

void pushShadedBevel(std::vector<float>& list, const PmBtn& r, const float fill[4], BevelShade shade, bool lit,
                     PmWinding winding, bool yDown) {
    if (shade == BevelShade::Overlay) {
        if (!yDown) {
            pm_pushBevelRect(list, r.x, r.y, r.w, r.h, fill[0], fill[1], fill[2], fill[3], lit, false, winding);
            return;
        }
        // The overlay's shades, its fill lightened under the pointer as
        // pm_pushBevelRect lightens it.
        auto lighten = [](float c) { return c < 0.92f ? c + 0.08f : 1.0f; };
        // The edges shade from the unlit fill, so only the face changes under the pointer: 0.5
        // becomes 0.58, and 0.92 or more becomes 1.
        const PmRgb base{fill[0], fill[1], fill[2]};
        const PmRgb face = lit ? PmRgb{lighten(base.r), lighten(base.g), lighten(base.b)} : base;
        pushBevelBoxYDown(list, r, face, pm_bevelLight(base), pm_bevelDark(base), fill[3], winding);
        return;
    }
    const PmRgb base{fill[0], fill[1], fill[2]};
    PmRgb edgeLit, dark;
    bevelEdges(shade, base, edgeLit, dark);
    if (yDown) pushBevelBoxYDown(list, r, base, edgeLit, dark, fill[3], winding);
    else pm_pushBevelBox(list, r.x, r.y, r.w, r.h, base, edgeLit, dark, fill[3], winding);
}

void bevelEdges(BevelShade shade, PmRgb c, PmRgb& topLeft, PmRgb& bottomRight) {
    if (shade == BevelShade::Overlay) {
        topLeft = pm_bevelLight(c);
        bottomRight = pm_bevelDark(c);
        return;
    }
    const bool vivid = shade == BevelShade::Vivid;
    // Each ramp reaches 1 at its threshold, so there is no jump: 1.7 * 0.5 + 0.15 and 1.6 * 0.55 +
    // 0.12 are both 1. A channel of 0.2 gives 0.49 when vivid, else 0.44.
    auto light = [vivid](float v) {
        if (vivid) return v > 0.5f ? 1.0f : 1.7f * v + 0.15f;
        return v > 0.55f ? 1.0f : 1.6f * v + 0.12f;
    };
    topLeft = PmRgb{light(c.r), light(c.g), light(c.b)};
    bottomRight = PmRgb{0.4f * c.r, 0.4f * c.g, 0.4f * c.b};
}

// hoverText repeats the text colour because its default is white, which would show under the
// pointer.
ButtonFace placedLabelFace(PmRgb fill, float alpha, PmRgb text, float textScale, float textDx, float textDy) {
    return ButtonFace{.fill = {fill.r, fill.g, fill.b, alpha},
                      .textScale = textScale,
                      .text = {text.r, text.g, text.b},
                      .hoverText = {text.r, text.g, text.b},
                      .centred = false,
                      .textDx = textDx,
                      .textDy = textDy};
}

ButtonLabel buttonLabel(const PmBtn& r, const std::string& label, const ButtonFace& f) {
    ButtonLabel out;
    // A placed label may run to the button's right edge: at width 100, textDx 10 and scale 1, 90
    // pixels hold 11 glyphs, so a 12-letter label becomes 8 letters and "...".
    const float room = f.centred ? r.w : r.w - f.textDx;
    out.text = fitToWidth(label, room, f.textScale);
    if (f.centred) {
        // Centres the text as cut, not the full label: 4 glyphs at scale 1 on a width of 100 start
        // 34 pixels in.
        out.x = r.x + (r.w - textWidth(out.text, f.textScale)) / 2.0f;
        out.y = pm_textMiddle(r, f.textScale);
    } else {
        out.x = r.x + f.textDx;
        out.y = r.y + f.textDy;
    }
    return out;
}

bool button(WidgetPanel& p, const PmBtn& r, const std::string& label, const ButtonFace& f) {
    const bool hover = p.hovers(r);
    if (f.bevel) {
        // The two hover effects are independent: litOnHover swaps the fill, and bevelLit then
        // lightens whichever fill was chosen, in the Overlay shade alone.
        pushShadedBevel(p.rects, r, hover && f.litOnHover ? f.hoverFill : f.fill, f.shade, hover && f.bevelLit,
                        p.textStyle.winding, p.textStyle.yDown);
    } else {
        // A flat button is still a button to the layout record: what stands
        // on it must lie inside it (y down on a panel whose text counts down).
        layoutNoteBox(LayoutKind::Button, r.x, r.y, r.w, r.h, p.textStyle.yDown);
        const float* c = hover && f.litOnHover ? f.hoverFill : f.fill;
        pm_pushQuad(p.rects, r.x, r.y, r.x + r.w, r.y + r.h, 0.0f, 0.0f, 0.0f, 0.0f, c[0], c[1], c[2], c[3],
                    p.textStyle.winding);
    }
    if (!label.empty()) {
        const ButtonLabel l = buttonLabel(r, label, f);
        const float* c = hover ? f.hoverText : f.text;
        pm_pushText(p.glyphs, l.text.c_str(), l.x, l.y, f.textScale, c[0], c[1], c[2], 1.0f, p.textStyle);
    }
    // The press is read, not cleared, so another button under the pointer in the same frame sees
    // it too.
    return p.pointer.pressed && hover;
}
