#pragma once
#include <string>
#include <vector>

#include "core/notices.h"

constexpr int MAX_NOTICES_SHOWN = 5;

// Where one visible notice is drawn, in window pixels from the bottom-left.
struct NoticeBox {
    float x = 0, y = 0, w = 0;   // box (x, y, w, 26); accent bar (x, y + 24, w, 2)
    float fade = 1.0f;           // text and bar alpha; the box uses 0.88 * fade
    const QuestNotif* notice = nullptr;
    std::string text;            // the notice folded to the font's characters
};

// The boxes of the first five notices for a window of width x height.
std::vector<NoticeBox> layoutQuestNotifs(int width, int height);
// Appends the boxes' shapes and texts to the two overlay lists.
void buildQuestNotifs(const std::vector<NoticeBox>& boxes, std::vector<float>& rects,
                      std::vector<float>& glyphs);
