#pragma once
// The oracle terminal's panel: the signal of the terminal, the question
// field, the answer, and the ASK, ARCADE GAME and CLOSE buttons. Its state
// (g_oracleOpen, g_oraclePos, g_oracleInput, g_oracleResponse,
// g_oracleWaiting) lives with the panels' flags; opening is the use key's.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "kit/overlay.h"

struct ClickEvent;

// The panel's corner for a w x h framebuffer: 520 x 320, centred.
struct OraclePanelLayout {
    float x0 = 0, y0 = 0;
    // The buttons share the bottom row, under the answer area and wide
    // enough for their labels.
    PmBtn ask() const { return {x0 + 410, y0 + 14, 96, 28}; }
    PmBtn arcade() const { return {x0 + 306, y0 + 14, 96, 28}; }
    PmBtn close() const { return {x0 + 14, y0 + 14, 100, 28}; }
    PmBtn queryField() const { return {x0 + 12, y0 + 210, 496, 24}; }
    PmBtn answerArea() const { return {x0 + 12, y0 + 50, 496, 128}; }
};
OraclePanelLayout oraclePanelLayout(int w, int h);

// The answer as the panel shows it: wrapped at 58 characters, first 8 lines;
// a word longer than a line is cut to 56 characters and "..".
std::vector<std::string> oracleAnswerLines(const std::string& text);
// The question field's text: the typed question and its caret, the question's
// last 60 characters when it is longer (the field holds 61 glyphs).
std::string oracleFieldText(const std::string& input);

// The panel's vertex lists for signal strength s and the pointer at (mx, my)
// in overlay pixels; also raises g_cursorIcon over the question field and
// the answer area.
void buildOracleUI(int w, int h, float s, float mx, float my, std::vector<float>& rects, std::vector<float>& glyphs);
// Draws the panel with the signal of g_oraclePos (measured at most every
// 0.5 s of the run clock, at once after a block write or when the terminal
// changes).
void drawOracleUI(int w, int h, PmFlushFn flush = pm_flush);
// The signal the panel shows this frame at `now` (seconds of the run clock).
float oraclePanelSignal(float now);
// Forgets the kept measure, so the next frame measures anew.
void resetOraclePanelSignal();

// ASK or Enter: sends the typed question (nothing when it is empty or a
// request waits).
void oracleAsk();
// ARCADE GAME: sends the typed text as a game's description, under the same guards.
void oracleComposeArcade();
// The answer's reply handler: the panel shows it (an empty one as silence).
void oracleAnswerReply(const std::string& reply);

// The panel's left presses and keys (its slots).
void oraclePanelClick(const ClickEvent& ev);
bool oraclePanelKeys(int key, int action, int mods);
