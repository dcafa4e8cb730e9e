#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kit/widgets/widget_panel.h"

// How a bevelled box shades its edges from its fill.
enum class BevelShade : uint8_t {
    // The overlay's: edges lightened by 0.35 (full past 0.65) and halved; the
    // fill lightened by 0.08 when lit.
    Overlay,
    // Deeper: edges lit to 1.6 c + 0.12 (full past 0.55) and darkened to
    // 0.4 c; the fill never lightened.
    Deep,
    // Brighter: edges lit to 1.7 c + 0.15 (full past 0.5) and darkened to
    // 0.4 c; the fill never lightened. The hotbar's shade.
    Vivid,
};
// The top-and-left and bottom-and-right edge colours of a bevel of fill c in
// this shade (unlit).
void bevelEdges(BevelShade shade, PmRgb c, PmRgb& topLeft, PmRgb& bottomRight);
// A bevelled box over r in this shade, noted as a button; `lit`: under the
// pointer (only the overlay's shade shows it). yDown: r's y counts down from
// the top of the target, so the lit upper edge is the row at r.y.
void pushShadedBevel(std::vector<float>& list, const PmBtn& r, const float fill[4], BevelShade shade, bool lit,
                     PmWinding winding = PmWinding::CounterClockwise, bool yDown = false);

// How a button looks: its fill, and where and how its label stands.
struct ButtonFace {
    float fill[4] = {0.2f, 0.2f, 0.2f, 0.9f};
    // Bevelled (light top and left edges, dark bottom and right, the fill
    // lightened under the pointer); false: one flat fill that does not
    // change under the pointer.
    bool bevel = true;
    // A bevelled button's fill lightened under the pointer; false: it stays.
    bool bevelLit = true;
    BevelShade shade = BevelShade::Overlay;
    // The fill under the pointer, when litOnHover (a bevelled button's edges
    // then shade from it).
    bool litOnHover = false;
    float hoverFill[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float textScale = 1.0f;
    float text[3] = {1.0f, 1.0f, 1.0f};
    // The label's colour under the pointer.
    float hoverText[3] = {1.0f, 1.0f, 1.0f};
    // Centred both ways on the button; false: the label's lower-left corner
    // stands (textDx, textDy) from the button's.
    bool centred = true;
    float textDx = 0.0f, textDy = 0.0f;
};

// A bevelled button whose label, one colour under the pointer or not, stands
// (textDx, textDy) from its lower-left corner.
ButtonFace placedLabelFace(PmRgb fill, float alpha, PmRgb text, float textScale, float textDx, float textDy);

// Draws a button over r with its label (cut with "..." to the room the
// button gives it) and says whether the pointer pressed it in this call.
// The button is noted as a button in the layout record, flat or bevelled;
// its shapes are wound as the panel winds its glyphs.
bool button(WidgetPanel& panel, const PmBtn& r, const std::string& label, const ButtonFace& face);
// The label as the button shows it, and where it stands (lower-left corner).
struct ButtonLabel {
    std::string text;
    float x = 0.0f, y = 0.0f;
};
ButtonLabel buttonLabel(const PmBtn& r, const std::string& label, const ButtonFace& face);
