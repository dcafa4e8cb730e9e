/*
 * Runs the oracle terminal's panel. What is typed into g_oracleInput goes out through oracleAsk or
 * oracleComposeArcade, and a callback brings the reply back later. g_oracleWaiting joins the two
 * halves: sending sets it, and while it is set neither function sends again. The signal measured
 * around g_oraclePos tints the panel's text and goes along with a question. Drawing takes it from
 * a short-lived memo, while asking measures it afresh.
 */
#include "ui/circuitry/oracle_panel.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>

#include "circuitry/oracle_arcade.h"
#include "core/font_fold.h"
#include "core/frame_state.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "story/oracle.h"
#include "story/ollama_ai.h"
#include "world/block_write_count.h"
#include "world/world.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"

namespace {

// The last measure the panel took: a full measure reads 8125 cells, too many
// for every frame, and the racks around a terminal rarely change.
struct SignalMemo {
    // False before the first measure and after a reset; it forces a new measure whatever the other
    // fields hold.
    bool valid = false;
    glm::ivec3 pos{0};
    // Compared as an address and not read through, so the memo does not need that world to live
    // on.
    const World* world = nullptr;
    uint32_t writes = 0;
    float at = 0.0f;
    float value = 0.0f;
};
SignalMemo g_signalMemo;

// The age at which a measure is dropped even if the position, the world and the write count are
// all unchanged.
constexpr float REMEASURE_SECONDS = 0.5f;

// A bevelled window with corner marks, no title bar and no close box (CLOSE
// stands at the foot); the title stands over the middle of the top.
const FramedWindowLook ORACLE_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                    .ground = {0.05f, 0.07f, 0.12f, 0.97f},
                                    .edgeColour = {0.3f, 0.7f, 1.0f},
                                    .cornerArm = 6,
                                    .barHeight = 0,
                                    .titleScale = 1.2f,
                                    .titleDx = 192,
                                    .titleDrop = 28,
                                    .title = {0.9f, 0.7f, 1.0f},
                                    .closeSize = 0};

// The question field: a flat dark well, always typed into.
void oracleQueryBox(std::vector<float>& rects, const PmBtn& r, bool) {
    // The unnamed flag is ignored, so the well looks the same whichever value it is given.
    pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.1f, 0.1f, 0.18f, 1.0f);
}
const TextFieldLook ORACLE_QUERY_LOOK{.textScale = 1.0f,
                                      .text = {1.0f, 1.0f, 0.7f},
                                      .padX = 4,
                                      .centred = false,
                                      .textDy = 2,
                                      .box = oracleQueryBox};

}  // namespace

// A 1280 by 720 window puts the corner at (380, 200).
OraclePanelLayout oraclePanelLayout(int w, int h) {
    return {static_cast<float>((w - 520) / 2), static_cast<float>((h - 320) / 2)};
}

// Folding comes before the wrap, so the 58 is counted on the folded text. Clipping to eight lines
// comes before the cut, so only lines that will be shown are shortened. Drawn 16 apart from y0 +
// 162, the eighth line stands at y0 + 50.
std::vector<std::string> oracleAnswerLines(const std::string& text) {
    std::vector<std::string> lines = wrapText(foldForFont8x8(text), 58);
    clipLines(lines, 8);
    // The wrap leaves a long word whole: it ran out of the answer area.
    for (std::string& l : lines) l = cutWithMark(l, 58, "..");
    return lines;
}

// Uses the same look and flags as the drawn field. Only the field's width is needed, so a default
// layout serves and no window size is asked for.
std::string oracleFieldText(const std::string& input) {
    // The caret and the end of the question stay in sight; the whole of a
    // 120-character question ran out of the field and the panel.
    return textFieldShown(input, OraclePanelLayout{}.queryField().w, true, true, ORACLE_QUERY_LOOK);
}

void resetOraclePanelSignal() { g_signalMemo = SignalMemo{}; }

// Returns the remembered signal while nothing it depends on has changed and it is under half a
// second old. Measured at 10.0, it is reused at 10.3 and measured again at 10.5.
float oraclePanelSignal(float now) {
    SignalMemo& m = g_signalMemo;
    const World* w = g_world;
    // Read before the measure, so if the count rises while the cells are being read, the memo
    // holds the older number and the next call measures again.
    const uint32_t writes = g_blockWriteCount.load(std::memory_order_relaxed);
    // The test that the clock has not run backwards matters: after a restart the age would be
    // negative, which is below the limit, and the old value would hold until the clock caught up.
    const bool fresh = m.valid && m.pos == g_oraclePos && m.world == w && m.writes == writes && now >= m.at &&
                       now - m.at < REMEASURE_SECONDS;
    if (fresh) return m.value;
    m.valid = true;
    m.pos = g_oraclePos;
    m.world = w;
    m.writes = writes;
    m.at = now;
    m.value = computeOracleSignal(g_oraclePos.x, g_oraclePos.y, g_oraclePos.z);
    return m.value;
}

void buildOracleUI(int w, int h, float s, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs) {
    const OraclePanelLayout l = oraclePanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    WidgetPanel frame{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(frame, PmBtn{x0, y0, 520, 320}, " ORACLE TERMINAL ", ORACLE_FRAME);

    char signal[32];
    std::snprintf(signal, sizeof signal, "SIGNAL: %.0f%%", static_cast<double>(s * 100.0f));
    // The colour runs from pure red at a signal of 0 to light green (0.6, 1, 0.5) at 1.
    pm_pushText(glyphs, signal, x0 + 12, y0 + 268, 1.0f, 1.0f - 0.4f * s, s, 0.5f * s, 1.0f);

    pm_pushText(glyphs, "QUERY:", x0 + 12, y0 + 240, 1.0f, 0.8f, 0.8f, 0.8f, 1.0f);
    textField(frame, l.queryField(), g_oracleInput, true, true, ORACLE_QUERY_LOOK);

    const PmBtn area = l.answerArea();
    pm_pushRect(rects, area.x, area.y, area.w, area.h, 0.04f, 0.04f, 0.1f, 1.0f);
    // While a request is out, the fixed line is shown in place of g_oracleResponse, whatever that
    // holds.
    const std::vector<std::string> lines =
        oracleAnswerLines(g_oracleWaiting ? std::string("Consulting the oracle...") : g_oracleResponse);
    for (size_t i = 0; i < lines.size(); ++i)
        pm_pushText(glyphs, lines[i].c_str(), x0 + 16, y0 + 162 - 16.0f * static_cast<float>(i), 1.0f,
                    0.7f + 0.3f * s, 0.8f, 1.0f, 1.0f);

    // Each label centred on its button.
    auto button = [&](const PmBtn& b, const char* label, float r, float g, float bl, float tr, float tg, float tb) {
        pm_pushBevelRect(rects, b, r, g, bl, 1.0f, b.contains(mx, my));
        const float width = textWidth(label, 1.0f);
        pm_pushText(glyphs, label, b.x + (b.w - width) * 0.5f, pm_textMiddle(b, 1.0f), 1.0f, tr, tg, tb, 1.0f);
    };
    button(l.ask(), "ASK [ENTER]", 0.2f, 0.4f, 0.8f, 1.0f, 1.0f, 1.0f);
    button(l.arcade(), "ARCADE GAME", 0.35f, 0.2f, 0.55f, 0.9f, 0.7f, 1.0f);
    button(l.close(), "CLOSE [ESC]", 0.5f, 0.15f, 0.15f, 1.0f, 0.6f, 0.6f);

    const bool overX = mx >= x0 + 12 && mx <= x0 + 508;
    // The two bands do not meet, so at most one of these tests passes. Icon 1 is set only over 0
    // and icon 2 only over a lower one, so a higher icon chosen elsewhere stays.
    if (overX && my >= y0 + 210 && my <= y0 + 234 && g_cursorIcon == 0) g_cursorIcon = 1;
    if (overX && my >= y0 + 50 && my <= y0 + 178 && g_cursorIcon < 2) g_cursorIcon = 2;
}

void drawOracleUI(int w, int h, PmFlushFn flush) {
    const float s = oraclePanelSignal(g_runClock);
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    std::vector<float> rects, glyphs;
    buildOracleUI(w, h, s, mx, my, rects, glyphs);
    flush(rects, glyphs, w, h);
}

// Does nothing on an empty question or while a request is out. The question is copied before the
// field is cleared, and the waiting flag goes up before the request is sent, so even a reply
// delivered within the call would find it set and clear it.
void oracleAsk() {
    if (g_oracleInput.empty() || g_oracleWaiting) return;
    const std::string question = g_oracleInput;
    g_oracleInput.clear();
    g_oracleWaiting = true;
    g_oracleResponse = "Awaiting oracle...";
    // Asking always measures anew: the answer's clarity is the signal of now.
    resetOraclePanelSignal();
    // Goes past the memo, which stays empty after the reset, so the next drawn frame takes its own
    // measure.
    const float signal = computeOracleSignal(g_oraclePos.x, g_oraclePos.y, g_oraclePos.z);
    OllamaAI::get()->oracleQueryAsync(question, signal, oracleAnswerReply);
}

// An empty reply becomes a fixed sentence, so the answer area is not left blank. Clearing the flag
// lets the next question through.
void oracleAnswerReply(const std::string& reply) {
    g_oracleResponse = reply.empty() ? std::string("The oracle remains silent.") : reply;
    g_oracleWaiting = false;
}

// Shares oracleAsk's gate, so a question and a game cannot be requested side by side. No signal is
// measured or sent here.
void oracleComposeArcade() {
    if (g_oracleInput.empty() || g_oracleWaiting) return;
    const std::string description = g_oracleInput;
    g_oracleInput.clear();
    g_oracleWaiting = true;
    g_oracleResponse = "Oracle is composing a game...";
    // The terminal that asked, not whichever the panel shows when the reply lands.
    const glm::ivec3 asker = g_oraclePos;
    OllamaAI::get()->generateArcadeGame(description,
                                        [asker](const std::string& reply) { oracleArcadeReply(asker, reply); });
}

void oraclePanelClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    const OraclePanelLayout l = oraclePanelLayout(ev.fbW, ev.fbH);
    const float mx = ev.mx, my = ev.my;
    if (l.ask().contains(mx, my)) {
        oracleAsk();
    } else if (l.arcade().contains(mx, my)) {
        oracleComposeArcade();
    } else if (l.close().contains(mx, my)) {
        // Closing leaves the waiting flag and the request alone, so a reply can still arrive while
        // the panel is shut.
        g_oracleOpen = false;
        updateCursorMode();
    }
}

// Reports every key as handled, releases too. A held Enter repeats, but the first ask empties the
// field and the repeats then do nothing.
bool oraclePanelKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
    case GLFW_KEY_ESCAPE:
        g_oracleOpen = false;
        // Called after the flag is lowered, so the cursor mode is worked out with the panel
        // already shut.
        updateCursorMode();
        break;
    case GLFW_KEY_BACKSPACE:
        if (!g_oracleInput.empty()) g_oracleInput.pop_back();
        break;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        oracleAsk();
        break;
    default:
        break;
    }
    return true;
}
