/*
 * Builds, draws and handles input for a centred text panel that is an editor for the billboard's
 * owner and a reader for others. Each draw and click works the layout out again from the
 * framebuffer size, so the buttons are hit where they are drawn. Edits stay in a global buffer
 * until a save writes them to the world's record; closing by itself writes nothing.
 */
#include "ui/panels/billboard_panel.h"

#include <GLFW/glfw3.h>

#include "core/font_fold.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "kit/split_lines.h"
#include "world/world.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"

namespace {

// The test is "more than", so short lines stop at fourteen rows, not thirteen.
constexpr size_t BILLBOARD_MAX_ROWS_BEFORE_STOP = 13;

// A flat parchment ground on a bevelled brown mount, corner marks round the
// mount, a brown title bar 26 high and no close box (CLOSE stands at the foot).
const FramedWindowLook BILLBOARD_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                       .flatGround = true,
                                       .ground = {0.87f, 0.8f, 0.62f, 0.97f},
                                       .edgeColour = {0.65f, 0.42f, 0.18f},
                                       .cornerArm = 8,
                                       .mount = 3,
                                       .mountColour = {0.42f, 0.26f, 0.12f, 1.0f},
                                       .barHeight = 26,
                                       .bar = {0.55f, 0.35f, 0.15f},
                                       .titleScale = 1.2f,
                                       .titleDx = 10,
                                       .titleDrop = 20,
                                       .title = {1.0f, 0.95f, 0.75f},
                                       .closeSize = 0};

// The owner sees the unsaved buffer, so each keystroke shows at once; a reader sees the separate
// read-only text.
const std::string& shownText() { return g_billboardIsOwner ? g_billboardEditBuf : g_billboardText; }

}  // namespace

BillboardPanelLayout billboardPanelLayout(int w, int h) {
    // The division is done in whole numbers, so the corner lands on a whole pixel: a width of 1281
    // gives 420, not 420.5.
    return {static_cast<float>((w - 440) / 2), static_cast<float>((h - 320) / 2)};
}

std::vector<std::string> billboardRows(const std::string& text) {
    std::vector<std::string> rows;
    for (const std::string& line : splitLines(text)) {
        for (std::string& row : cutIntoRows(line, BILLBOARD_ROW_CHARS)) rows.push_back(std::move(row));
        // Checked only after a whole line has been added, so the result can run past the limit
        // when the last line is long.
        if (rows.size() > BILLBOARD_MAX_ROWS_BEFORE_STOP) break;
    }
    return rows;
}

namespace {
// SAVE and CLOSE: bevelled, lit under the pointer, white labels 6 up.
ButtonFace billboardButtonFace(float r, float g, float b, float a, float textDx) {
    return ButtonFace{.fill = {r, g, b, a}, .textScale = 1.1f, .centred = false, .textDx = textDx, .textDy = 6};
}
}  // namespace

// Appends to both lists and only reads the globals, so it can run without drawing anything.
// Coordinates count upwards from the bottom, which is why later rows have smaller y values.
void buildBillboardPanel(int w, int h, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs) {
    const BillboardPanelLayout l = billboardPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, PmBtn{x0, y0, 440, 320}, "Billboard", BILLBOARD_FRAME);

    const std::vector<std::string> rows = billboardRows(shownText());
    // Rows go down 16 at a time from y0 + 278, so a fourteenth row stands at y0 + 70, above the
    // hint line at y0 + 38.
    for (size_t i = 0; i < rows.size(); ++i)
        pm_pushText(glyphs, rows[i].c_str(), x0 + 12, y0 + 278 - 16.0f * static_cast<float>(i), 1.0f, 0.15f, 0.1f,
                    0.05f, 1.0f);

    if (g_billboardIsOwner) {
        // The empty case is tested first because size() - 1 on an empty list would wrap round to a
        // huge number. The mark then stands at the start of the first row.
        const float lastRowY = y0 + 278 - 16.0f * static_cast<float>(rows.empty() ? 0 : rows.size() - 1);
        // The mark stands after the last character of the row it is on.
        const float markX = x0 + 12 + (rows.empty() ? 0.0f : textWidth(rows.back(), 1.0f));
        pm_pushText(glyphs, "_", markX, lastRowY, 1.0f, 0.3f, 0.3f, 0.3f, 0.8f);
        pm_pushText(glyphs, foldForFont8x8("[Owner edit mode — type to write, Enter=newline]").c_str(), x0 + 8,
                    y0 + 38, 0.85f, 0.35f, 0.25f, 0.1f, 0.8f);
        button(panel, l.save(), "SAVE", billboardButtonFace(0.2f, 0.45f, 0.15f, 0.95f, 20));
    }
    button(panel, l.close(), "CLOSE", billboardButtonFace(0.45f, 0.15f, 0.1f, 0.9f, 6));
    // Where the owner reads the edit-mode line (on the CLOSE button it lay
    // over the button's own label).
    if (!g_billboardIsOwner) pm_pushText(glyphs, "[Read Only]", x0 + 8, y0 + 38, 0.85f, 0.45f, 0.35f, 0.2f, 0.7f);
}

void drawBillboardPanel(int w, int h, PmFlushFn flush) {
    // The mouse is counted from the top of the window and the panel from the bottom, so y is
    // flipped here.
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    std::vector<float> rects, glyphs;
    buildBillboardPanel(w, h, mx, my, rects, glyphs);
    flush(rects, glyphs, w, h);
}

void closeBillboardPanel() {
    // The flag is cleared first, so the cursor mode is worked out with this panel already closed.
    g_billboardOpen = false;
    updateCursorMode();
}

void billboardSaveAndClose() {
    if (g_billboardIsOwner && g_world) {
        if (const World::BillboardData* d = g_world->getBillboard(g_billboardPos)) {
            // A copy of the name stays valid whatever the write does to the record that d points
            // to.
            const std::string owner = d->owner;
            g_world->setBillboard(g_billboardPos, owner, g_billboardEditBuf);
        }
    }
    // Reached on every path, so the panel closes even when there was no record to write.
    closeBillboardPanel();
}

void billboardPanelClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    const BillboardPanelLayout l = billboardPanelLayout(ev.fbW, ev.fbH);
    // SAVE is tested only for the owner, just as it is drawn only for the owner. A press elsewhere
    // in the panel does nothing.
    if (g_billboardIsOwner && l.save().contains(ev.mx, ev.my)) billboardSaveAndClose();
    else if (l.close().contains(ev.mx, ev.my)) closeBillboardPanel();
}

bool billboardPanelKeys(int key, int action, int mods) {
    // Repeats count as presses, so holding Backspace goes on deleting. Every path returns true,
    // key releases included.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
    if (key == GLFW_KEY_ESCAPE) {
        // Escape drops the owner's unsaved edits.
        closeBillboardPanel();
    } else if (enter && !g_billboardIsOwner) {
        // This branch must stay before the Shift one, or a reader's Shift+Enter would add a line
        // to the edit buffer instead of closing the panel.
        closeBillboardPanel();
    } else if (enter && (mods & GLFW_MOD_SHIFT)) {
        // At 255 characters the line break still fits and makes 256; after that the key is
        // ignored.
        if (g_billboardEditBuf.size() < BILLBOARD_TEXT_MAX) g_billboardEditBuf.push_back('\n');
    } else if (enter) {
        billboardSaveAndClose();
    } else if (key == GLFW_KEY_BACKSPACE && g_billboardIsOwner && !g_billboardEditBuf.empty()) {
        g_billboardEditBuf.pop_back();
    }
    return true;
}
