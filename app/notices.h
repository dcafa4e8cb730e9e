#pragma once
#include <string>
#include <vector>

// The universal on-screen notice: a short coloured text shown for a while.
// Producers insert at the front (newest on top) or append at the back; the
// HUD pass ages the list and draws the first five. Main thread only.
struct QuestNotif {
    std::string text;
    float secondsLeft = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

extern std::vector<QuestNotif> g_questNotifs;

constexpr int MAX_NOTICES_SHOWN = 5;

// Inserts a notice at the front of g_questNotifs.
void notifyFront(std::string text, float seconds, float r, float g, float b);
// Appends a notice at the back (shown once fewer than five precede it).
void notifyBack(std::string text, float seconds, float r, float g, float b);

// Where one visible notice is drawn, in window pixels from the bottom-left.
struct NoticeBox {
    float x = 0, y = 0, w = 0;   // box (x, y, w, 26); accent bar (x, y + 24, w, 2)
    float fade = 1.0f;           // text and bar alpha; the box uses 0.88 * fade
    const QuestNotif* notice = nullptr;
};

// Counts every notice down by dt and drops the expired ones, keeping order.
void ageQuestNotifs(float dt);
// The boxes of the first five notices for a window of width x height.
std::vector<NoticeBox> layoutQuestNotifs(int width, int height);
// Appends the boxes' shapes and texts to the two overlay lists.
void buildQuestNotifs(const std::vector<NoticeBox>& boxes, std::vector<float>& rects,
                      std::vector<float>& glyphs);
// Ages, lays out and draws the notices with one flush; nothing is drawn or
// flushed while the list is empty.
void drawQuestNotifications(int width, int height, float dt);
