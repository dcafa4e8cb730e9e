/*
 * Builds, draws and answers the diorama's panel, with y counted up from the bottom of the window.
 * Drawing and clicking both take their buttons from dioramaPanelLayout, so the button lit under
 * the pointer is the one a press hits. buildDioramaPanel appends to two vertex lists from the
 * record at g_dioramaPos, and drawDioramaPanel flushes them. The owner's caption is edited in
 * g_dioramaCaptionBuf and leaves through dioramaSaveAndClose. g_dioramaIsOwner gates the owner's
 * controls alike in drawing, clicks and keys.
 */
#include "ui/circuitry/diorama_panel.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>

#include "circuitry/circuitry.h"
#include "circuitry/diorama.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"
#include "world/world.h"

namespace {

constexpr float REPLAY_LOOP_SECONDS = 8.0f;
constexpr size_t SNAPSHOT_LINES = 6;

// A bevelled window on a violet mount, corner marks round the mount, a flat
// title bar 26 high and no close box (CLOSE stands at the foot).
const FramedWindowLook DIORAMA_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                     .ground = {0.12f, 0.09f, 0.18f, 0.96f},
                                     .edgeColour = {0.55f, 0.4f, 0.8f},
                                     .cornerArm = 9,
                                     .mount = 4,
                                     .mountColour = {0.35f, 0.25f, 0.55f, 1.0f},
                                     .barHeight = 26,
                                     .bar = {0.25f, 0.18f, 0.42f},
                                     .titleScale = 1.2f,
                                     .titleDx = 12,
                                     .titleDrop = 20,
                                     .title = {0.85f, 0.75f, 1.0f},
                                     .closeSize = 0};

// The owner's caption field: a violet bevel, always typed into.
const TextFieldLook DIORAMA_CAPTION_LOOK{.fill = {0.08f, 0.06f, 0.14f, 1.0f},
                                         .bevel = true,
                                         .textScale = 1.0f,
                                         .text = {0.9f, 0.85f, 1.0f},
                                         .padX = 4,
                                         .centred = false,
                                         .textDy = 3};

}  // namespace

// The halving is done in integers, so the corner falls on a whole pixel: a width of 1281 gives
// 430, not 430.5. A window narrower than the panel gives a negative corner, -10 for a width of
// 400.
DioramaPanelLayout dioramaPanelLayout(int w, int h) {
    return {static_cast<float>((w - 420) / 2), static_cast<float>((h - 260) / 2)};
}

// Only exactly one drops the plural, so an empty diorama reads "0 NPC snapshots stored".
std::string dioramaSnapshotCount(size_t n) {
    return std::to_string(n) + " NPC snapshot" + (n == 1 ? "" : "s") + " stored";
}

// Wraps the clock into one loop and returns the share of it that has passed, from 0 to 1. At 20
// seconds the remainder is 4 of 8, so 0.5. At -2 the remainder is negative, 8 is added to make 6,
// and the result is 0.75. An infinite or NaN clock gives 0, which keeps NaN out of the bar's
// width.
float dioramaReplayFill(float seconds) {
    if (!std::isfinite(seconds)) return 0.0f;
    float m = std::fmod(seconds, REPLAY_LOOP_SECONDS);
    if (m < 0.0f) m += REPLAY_LOOP_SECONDS;
    return m / REPLAY_LOOP_SECONDS;
}

// The record may be null, with no world or no diorama at the position, and each use has its
// fallback: a count of zero, an empty bar, "(empty)" for the caption and no ghost lines. The owner
// sees the edit buffer and a reader the stored caption, so unsaved typing shows only in the
// owner's field.
void buildDioramaPanel(int w, int h, const Circuitry& c, float mx, float my, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    const DioramaPanelLayout l = dioramaPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    const World::DioramaData* d = g_world ? g_world->getDiorama(g_dioramaPos) : nullptr;
    const bool owner = g_dioramaIsOwner;

    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, PmBtn{x0, y0, 420, 260}, "EXHIBIT DIORAMA", DIORAMA_FRAME);

    pm_pushText(glyphs, dioramaSnapshotCount(d ? d->ghosts.size() : 0).c_str(), x0 + 12, y0 + 206, 1.0f, 0.6f, 0.9f,
                0.6f, 1.0f);
    const float fill = d ? dioramaReplayFill(d->replayTime) : 0.0f;
    pm_pushRect(rects, x0 + 12, y0 + 184, 396, 6, 0.2f, 0.1f, 0.3f, 1.0f);
    // Shares the track's left edge and height, and only the width follows the replay: a fill of
    // 0.5 covers 198 of the 396.
    pm_pushRect(rects, x0 + 12, y0 + 184, 396 * fill, 6, 0.6f, 0.4f, 0.9f, 1.0f);
    pm_pushText(glyphs, "REPLAY", x0 + 12, y0 + 170, 0.85f, 0.5f, 0.5f, 0.7f, 1.0f);

    pm_pushText(glyphs, "Caption:", x0 + 12, y0 + 146, 0.9f, 0.7f, 0.7f, 0.7f, 1.0f);
    if (owner) {
        // A caption longer than the field shows its end and the caret inside
        // it (the whole caption ran past the field and the panel).
        textField(panel, PmBtn{x0 + 12, y0 + 122, 396, 22}, g_dioramaCaptionBuf, true, true, DIORAMA_CAPTION_LOOK);
    } else {
        // A reader sees the caption's start, cut with "..." 16 short of the
        // panel's right side, as far in as it starts (the whole of a long
        // caption ran out of the panel).
        const std::string caption = fitToWidth(d ? d->caption : std::string("(empty)"), 420 - 2 * 16, 1.0f);
        pm_pushText(glyphs, caption.c_str(), x0 + 16, y0 + 128, 1.0f, 0.85f, 0.8f, 0.95f, 1.0f);
    }

    if (d) {
        for (size_t i = 0; i < d->ghosts.size() && i < SNAPSHOT_LINES; ++i) {
            const glm::vec3 o = d->ghosts[i].offset;
            char line[96];
            // The size limit cuts a line that huge offsets would make longer than the buffer, and
            // the text still ends in a null. Numbering starts at 1 although the index starts at 0.
            std::snprintf(line, sizeof line, "Ghost %zu  @ (%.0f, %.0f, %.0f)", i + 1, static_cast<double>(o.x),
                          static_cast<double>(o.y), static_cast<double>(o.z));
            pm_pushText(glyphs, line, x0 + 16, y0 + 80 - 14.0f * static_cast<float>(i), 0.85f, 0.65f, 0.6f, 0.8f, 1.0f);
        }
        if (d->ghosts.size() > SNAPSHOT_LINES)
            pm_pushText(glyphs, "...", x0 + 16, y0 + 80 - 14.0f * static_cast<float>(SNAPSHOT_LINES), 0.85f, 0.5f, 0.5f,
                        0.5f, 1.0f);
    }

    if (owner) {
        pm_pushBevelRect(rects, l.save(), 0.2f, 0.4f, 0.18f, 0.95f, l.save().contains(mx, my));
        pm_pushText(glyphs, "SAVE", x0 + 327, y0 + 14, 1.1f, 1.0f, 1.0f, 1.0f, 1.0f);
        // The recorder is looked up by the diorama's position and may be null. Having none and
        // having one that is idle both show RECORD, so the null test must come before the
        // recording flag is read.
        const GhostReplay* rec = dioramaRecorderAt(c, g_dioramaPos);
        if (rec && rec->recording) {
            pm_pushBevelRect(rects, l.record(), 0.8f, 0.4f, 0.1f, 0.95f, l.record().contains(mx, my));
            pm_pushText(glyphs, "STOP REC", x0 + 304, y0 + 50, 1.0f, 1.0f, 1.0f, 0.4f, 1.0f);
        } else {
            pm_pushBevelRect(rects, l.record(), 0.55f, 0.1f, 0.1f, 0.95f, l.record().contains(mx, my));
            pm_pushText(glyphs, "RECORD", x0 + 312, y0 + 50, 1.0f, 1.0f, 0.8f, 0.8f, 1.0f);
        }
        // Does not ask whether recording is going on, so the count shows during a recording and
        // also after it, as long as frames are held.
        if (rec && !rec->frames.empty()) {
            const std::string frames = std::to_string(rec->frames.size()) + " frames";
            pm_pushText(glyphs, frames.c_str(), x0 + 302, y0 + 80, 0.85f, 0.5f, 0.8f, 0.5f, 1.0f);
        }
        // Takes the cursor icon only while it is still 0, so an icon already chosen stays.
        if (g_cursorIcon == 0) g_cursorIcon = 1;
    }
    pm_pushBevelRect(rects, l.close(), 0.45f, 0.15f, 0.1f, 0.9f, l.close().contains(mx, my));
    pm_pushText(glyphs, "CLOSE", x0 + 14, y0 + 14, 1.1f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void drawDioramaPanel(int w, int h, PmFlushFn flush) {
    if (!g_world) return;  // the panel shows a world's record
    // The mouse's y is counted down from the top and the panel's up from the bottom: in a window
    // 720 high, 100 from the top becomes 620.
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    std::vector<float> rects, glyphs;
    buildDioramaPanel(w, h, Circuitry::get(), mx, my, rects, glyphs);
    flush(rects, glyphs, w, h);
}

// The owner test comes before each of the owner's buttons, so a reader's press there does nothing.
// The order of the tests does not matter to the result, since the three rectangles do not overlap.
void dioramaPanelClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    const DioramaPanelLayout l = dioramaPanelLayout(ev.fbW, ev.fbH);
    if (g_dioramaIsOwner && l.save().contains(ev.mx, ev.my)) dioramaSaveAndClose();
    else if (g_dioramaIsOwner && l.record().contains(ev.mx, ev.my)) dioramaToggleRecording(Circuitry::get());
    else if (l.close().contains(ev.mx, ev.my)) closeDioramaPanel();
}

// Returns true for every key, releases included, so none is reported as unclaimed. Repeats count
// as presses, which lets a held Backspace go on deleting. The empty test guards pop_back, which is
// undefined on an empty string.
bool dioramaPanelKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    if (key == GLFW_KEY_ESCAPE) closeDioramaPanel();
    else if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && g_dioramaIsOwner) dioramaSaveAndClose();
    else if (key == GLFW_KEY_BACKSPACE && g_dioramaIsOwner && !g_dioramaCaptionBuf.empty()) g_dioramaCaptionBuf.pop_back();
    return true;
}
