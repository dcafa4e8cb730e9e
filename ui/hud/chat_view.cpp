#include "ui/hud/chat_view.h"

#include <algorithm>

#include "input/panel_state.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"
#include "kit/widgets/text_field.h"

namespace {

// The chat stands above the health orb in the bottom-left corner and its "HP"
// label (which reach y 80): the input line, its hint over it, and the log
// lines above those, or from the input line's place while it is closed.
constexpr float INPUT_Y = 88.0f;
constexpr float HINT_Y = INPUT_Y + 22.0f;
constexpr float LOG_BASE_CLOSED = INPUT_Y;
constexpr float LOG_BASE_OPEN = HINT_Y + 12.0f;
constexpr float LOG_SCALE = 0.88f;
// The log's lines wrap inside the chat area, a column this wide from the
// window's left edge; the input box is INPUT_W wide.
constexpr float CHAT_AREA_W = 480.0f;
constexpr float INPUT_W = 320.0f;
// Rows one log line may take once wrapped: a full-length line takes five, so
// only a line of odd blanks is cut, and six lines of six rows stay below the
// top of the smallest window.
constexpr size_t LOG_ROWS_PER_LINE = 6;
constexpr float LOG_ROW_STEP = 14.0f;
// The mode tag ("[SHOUT]") at the input line's left end: its box keeps this
// much room either side of it, and the typed text starts this far past it.
constexpr float TAG_SCALE = 0.82f;
constexpr float TAG_MARGIN = 4.0f;
constexpr float TAG_GAP = 4.0f;

// The typed text stands on the input bar, past its tag.
const TextFieldLook CHAT_INPUT_LOOK{.textScale = 0.88f,
                                    .text = {0.95f, 0.95f, 0.95f},
                                    .padX = 4,
                                    .centred = false,
                                    .textDy = 4,
                                    .box = textFieldOnGround};

void buildLogLines(const std::vector<ChatLogEntry>& log, float base, std::vector<float>& rects,
                   std::vector<float>& glyphs) {
    const size_t n = log.size();
    const size_t first = n > CHAT_SHOWN_LINES ? n - CHAT_SHOWN_LINES : 0;
    // Oldest lowest: each line's rows stack upward from the one before it,
    // its first row on top, so a long line pushes the newer ones up.
    float y = base;
    for (size_t i = first; i < n; ++i) {
        const ChatLogEntry& e = log[i];
        const float fade = e.secondsLeft < 2.0f ? e.secondsLeft / 2.0f : 1.0f;
        std::vector<std::string> rows = wrapToWidth(e.text, CHAT_AREA_W - 12.0f, LOG_SCALE, WrapStyle::BlankCut);
        clipLines(rows, LOG_ROWS_PER_LINE);
        for (auto r = rows.rbegin(); r != rows.rend(); ++r, y += LOG_ROW_STEP) {
            // The backdrop is measured at the scale the row is drawn at, so
            // the row stays on it.
            pm_pushRect(rects, 4.0f, y - 2.0f, textWidth(*r, LOG_SCALE) + 8.0f, 13.0f, 0.0f, 0.0f, 0.0f,
                        0.45f * fade);
            pm_pushText(glyphs, r->c_str(), 6.0f, y, LOG_SCALE, e.r, e.g, e.b, fade);
        }
    }
}

void buildInputLine(int mode, const std::string& typed, std::vector<float>& rects, std::vector<float>& glyphs) {
    const ChatModeLook c = chatModeLook(mode);
    pm_pushRect(rects, 4.0f, INPUT_Y, INPUT_W, 18.0f, 0.05f, 0.05f, 0.12f, 0.88f);
    pm_pushRect(rects, 4.0f, INPUT_Y, INPUT_W, 1.0f, c.r, c.g, c.b, 0.7f);
    const std::string tag = std::string("[") + c.name + "]";
    const float tagW = textWidth(tag, TAG_SCALE) + 2.0f * TAG_MARGIN;
    pm_pushRect(rects, 4.0f, INPUT_Y, tagW, 18.0f, 0.25f * c.r, 0.25f * c.g, 0.25f * c.b, 0.88f);
    pm_pushText(glyphs, tag.c_str(), 4.0f + TAG_MARGIN, INPUT_Y + 4.0f, TAG_SCALE, 0.75f * c.r, 0.75f * c.g,
                0.75f * c.b, 1.0f);
    // The typed text shows its end, where the caret is, in the box past the
    // tag: as much of it as fits with the caret mark, ending 4 short of the
    // bar's right edge.
    const float textX = 4.0f + tagW + TAG_GAP;
    WidgetPanel line{rects, glyphs};
    textField(line, PmBtn{textX - CHAT_INPUT_LOOK.padX, INPUT_Y, 4.0f + INPUT_W - textX + CHAT_INPUT_LOOK.padX, 18.0f},
              typed, true, true, CHAT_INPUT_LOOK);
    pm_pushText(glyphs, "TAB:mode  ESC:cancel", 8.0f, HINT_Y, 0.75f, 0.5f, 0.5f, 0.5f, 0.7f);
}

}  // namespace

ChatModeLook chatModeLook(int mode) {
    switch (mode) {
        case 1: return {"SHOUT", 1.0f, 0.85f, 0.2f};
        case 2: return {"WHISPER", 0.7f, 0.5f, 0.9f};
        case 3: return {"GUILD", 0.3f, 1.0f, 0.4f};
        default: return {"LOCAL", 0.85f, 0.9f, 0.85f};
    }
}

void buildChat(const std::vector<ChatLogEntry>& log, bool inputOpen, int mode, const std::string& typed,
               std::vector<float>& rects, std::vector<float>& glyphs) {
    if (log.empty() && !inputOpen) return;
    buildLogLines(log, inputOpen ? LOG_BASE_OPEN : LOG_BASE_CLOSED, rects, glyphs);
    if (inputOpen) buildInputLine(mode, typed, rects, glyphs);
}

void drawChat(int w, int h) {
    if (g_chatLog.empty() && !g_chatOpen) return;
    std::vector<float> rects, glyphs;
    // The lines, then the input line in a flush of its own on top of them.
    buildLogLines(g_chatLog, g_chatOpen ? LOG_BASE_OPEN : LOG_BASE_CLOSED, rects, glyphs);
    if (!rects.empty()) pm_flush(rects, glyphs, w, h);
    if (!g_chatOpen) return;
    rects.clear();
    glyphs.clear();
    buildInputLine(g_chatMode, g_chatLine, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
