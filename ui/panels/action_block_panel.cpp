/*
 * Lays out, draws and takes input for the window that edits one action block's prompt. Drawing and
 * clicking both compute the layout from the framebuffer size, so a button is hit where it is drawn
 * and no position is stored. Backspace edits the working text in g_actionBlockBuf; the block's own
 * record is written by SAVE alone, and closing in another way leaves it as it was. Coordinates run
 * up from the bottom of the framebuffer.
 */
#include "ui/panels/action_block_panel.h"

#include <GLFW/glfw3.h>

#include <cstdint>

#include "core/font_fold.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "world/world.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"

namespace {
// The reply's line holds what fits the 500-pixel panel between its 10-pixel
// margins at 6.8 pixels a character (0.85 of the font's 8).
constexpr size_t RESPONSE_LINE_MAX = 70;

// A bevelled window on a blue mount, corner marks round the mount, a
// bevelled title bar 26 high and no close box (CLOSE stands at the foot).
const FramedWindowLook ACTION_BLOCK_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                          .ground = {0.05f, 0.05f, 0.15f, 0.96f},
                                          .edgeColour = {0.45f, 0.65f, 1.0f},
                                          .cornerArm = 6,
                                          .mount = 4,
                                          .mountColour = {0.18f, 0.18f, 0.48f, 1.0f},
                                          .barHeight = 26,
                                          .bar = {0.08f, 0.08f, 0.35f},
                                          .barBevel = true,
                                          .titleScale = 1.1f,
                                          .titleDx = 8,
                                          .titleDrop = 20,
                                          .title = {0.5f, 0.7f, 1.0f},
                                          .closeSize = 0};

// The template field: rows of 55 glyphs, 15 apart down from its top, on a
// dark well in a slate bevel two wide; always typed into.
void actionBlockTemplateBox(std::vector<float>& rects, const PmBtn& r, bool) {
    // The larger rectangle goes in first, so the well pushed after it covers all but a rim of two
    // pixels.
    pm_pushBevelRect(rects, r.x - 2, r.y - 2, r.w + 4, r.h + 4, 0.15f, 0.15f, 0.22f, 1.0f, false);
    pm_pushBevelRect(rects, r.x, r.y, r.w, r.h, 0.03f, 0.03f, 0.08f, 0.92f, false);
}
// A full row of 55 glyphs at 0.95 of 8 pixels is 418 wide, which with the padding of 4 fits the
// field's 484.
const TextFieldLook ACTION_BLOCK_TEMPLATE_LOOK{.textScale = 0.95f,
                                               .text = {0.9f, 0.9f, 0.7f},
                                               .padX = 4,
                                               .centred = false,
                                               .textDy = 160,
                                               .rowChars = ACTION_BLOCK_ROW_CHARS,
                                               .rowStep = 15,
                                               .box = actionBlockTemplateBox};
PmBtn actionBlockTemplateField(const ActionBlockPanelLayout& l) { return {l.x0 + 8, l.y0 + 80, 484, 180}; }
}  // namespace

ActionBlockPanelLayout actionBlockPanelLayout(int w, int h) {
    // The integer division keeps the corner on whole pixels: a width of 1281 gives 390. A
    // framebuffer narrower than 500 gives a negative x0, and the panel then sticks out on both
    // sides.
    return {static_cast<float>((w - 500) / 2), static_cast<float>((h - 300) / 2)};
}

std::vector<std::string> actionBlockTemplateRows(const std::string& buf) {
    return textFieldRows(buf, SIZE_MAX, true, true, ACTION_BLOCK_TEMPLATE_LOOK);
}

std::string actionBlockResponseLine(const std::string& reply) {
    // A model's reply may hold any UTF-8; the font shows ASCII only.
    const std::string folded = foldForFont8x8(reply);
    // Folding has to come before the cut: on ASCII text a byte is a glyph, while cutting raw UTF-8
    // could split a character and would miscount the width.
    return cutWithMark(folded, RESPONSE_LINE_MAX);
}

namespace {
// The hover colour is the fill with 0.1 added to each channel, so a green of 0.4 lights up to 0.5;
// the opacity stays the same.
ButtonFace actionBlockButtonFace(float r, float g, float b, float a, float textDx) {
    const float lift = 0.1f;
    return ButtonFace{.fill = {r, g, b, a},
                      .bevel = false,
                      .litOnHover = true,
                      .hoverFill = {r + lift, g + lift, b + lift, a},
                      .textScale = 1.1f,
                      .centred = false,
                      .textDx = textDx,
                      .textDy = 6};
}
}  // namespace

// Fills the two vertex lists and makes no GL calls itself; drawActionBlockPanel passes them on to
// be flushed. The buttons are only drawn here, and actionBlockPanelClick tests the same rectangles
// for presses.
void buildActionBlockPanel(int w, int h, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs) {
    const ActionBlockPanelLayout l = actionBlockPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    // The title holds a long dash, which is not ASCII, so it is folded before it reaches the font.
    framedWindow(panel, PmBtn{x0, y0, 500, 300}, foldForFont8x8("Action Block — Ollama Prompt Config"),
                 ACTION_BLOCK_FRAME);

    // The caption stands between the field's top edge (y0 + 262) and the title bar.
    pm_pushText(glyphs, "Prompt template  ({PLAYER} {NPC} substituted):", x0 + 10, y0 + 264, 0.9f, 0.6f, 0.8f, 1.0f,
                1.0f);
    textField(panel, actionBlockTemplateField(l), g_actionBlockBuf, true, true, ACTION_BLOCK_TEMPLATE_LOOK);

    // Until there is a reply the space between the buttons and the field stays blank.
    if (!g_actionBlockLastResponse.empty()) {
        pm_pushText(glyphs, "Last response:", x0 + 10, y0 + 60, 0.85f, 0.4f, 0.9f, 0.5f, 1.0f);
        pm_pushText(glyphs, actionBlockResponseLine(g_actionBlockLastResponse).c_str(), x0 + 10, y0 + 46, 0.85f,
                    0.8f, 0.9f, 0.7f, 1.0f);
    }

    // Flat buttons that lighten under the pointer.
    button(panel, l.save(), "SAVE", actionBlockButtonFace(0.15f, 0.4f, 0.15f, 0.95f, 25));
    button(panel, l.close(), "CLOSE", actionBlockButtonFace(0.4f, 0.1f, 0.1f, 0.9f, 6));
}

void drawActionBlockPanel(int w, int h, PmFlushFn flush) {
    // The mouse position counts down from the top, so it is flipped to match the panel's upward y.
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    std::vector<float> rects, glyphs;
    buildActionBlockPanel(w, h, mx, my, rects, glyphs);
    flush(rects, glyphs, w, h);
}

void closeActionBlockPanel() {
    // The flag is cleared first, so the cursor mode is updated with the panel already marked as
    // closed.
    g_actionBlockOpen = false;
    updateCursorMode();
}

void actionBlockSaveAndClose() {
    // The record is looked up again at save time rather than held while the panel is open, since
    // the block may have gone. Without a world or a record the text is not stored, and the panel
    // closes all the same.
    if (g_world)
        if (World::ActionBlockData* d = g_world->getActionBlock(g_actionBlockPos)) d->promptTemplate = g_actionBlockBuf;
    closeActionBlockPanel();
}

void actionBlockPanelClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    const ActionBlockPanelLayout l = actionBlockPanelLayout(ev.fbW, ev.fbH);
    if (l.save().contains(ev.mx, ev.my)) actionBlockSaveAndClose();
    else if (l.close().contains(ev.mx, ev.my)) closeActionBlockPanel();
}

// Returns true on every path, also for releases and for keys that do nothing here. Escape closes
// without saving.
bool actionBlockPanelKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    if (key == GLFW_KEY_ESCAPE) closeActionBlockPanel();
    else if (key == GLFW_KEY_BACKSPACE && !g_actionBlockBuf.empty()) g_actionBlockBuf.pop_back();
    return true;
}
