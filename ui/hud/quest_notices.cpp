#include "ui/hud/quest_notices.h"

#include <algorithm>

#include "core/font_fold.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"

std::vector<NoticeBox> layoutQuestNotifs(int width, int height) {
    std::vector<NoticeBox> boxes;
    const size_t shown = std::min(g_questNotifs.size(), static_cast<size_t>(MAX_NOTICES_SHOWN));
    for (size_t i = 0; i < shown; ++i) {
        const QuestNotif& n = g_questNotifs[i];
        NoticeBox b;
        b.notice = &n;
        // Symbols and model text would leave empty cells in the 8 x 8 font.
        b.text = foldForFont8x8(n.text);
        b.fade = n.secondsLeft < 0.5f ? 2.0f * n.secondsLeft : 1.0f;
        // Eight pixels a character, as the text is drawn, and ten either side:
        // a long notice stays inside its box.
        b.w = textWidth(b.text, 1.0f) + 20.0f;
        b.x = (static_cast<float>(width) - b.w) * 0.5f;
        b.y = 0.72f * static_cast<float>(height) - 34.0f * static_cast<float>(i);
        boxes.push_back(b);
    }
    return boxes;
}

void buildQuestNotifs(const std::vector<NoticeBox>& boxes, std::vector<float>& rects,
                      std::vector<float>& glyphs) {
    for (const NoticeBox& b : boxes) {
        const QuestNotif& n = *b.notice;
        pm_pushRect(rects, b.x, b.y, b.w, 26.0f, 0.05f, 0.05f, 0.12f, 0.88f * b.fade);
        pm_pushRect(rects, b.x, b.y + 24.0f, b.w, 2.0f, n.r, n.g, n.b, b.fade);
        pm_pushText(glyphs, b.text.c_str(), b.x + 10.0f, b.y + 8.0f, 1.0f, n.r, n.g, n.b, b.fade);
    }
}
