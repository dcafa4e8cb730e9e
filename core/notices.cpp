/*
 * Keeps timed on-screen lines in a vector whose order is the display order, and ages them by the
 * frame time.
 */
#include "core/notices.h"

#include <algorithm>

std::vector<QuestNotif> g_questNotifs;

void notifyFront(std::string text, float seconds, float r, float g, float b) {
    g_questNotifs.insert(g_questNotifs.begin(), QuestNotif{std::move(text), seconds, r, g, b});
}

void notifyBack(std::string text, float seconds, float r, float g, float b) {
    g_questNotifs.push_back(QuestNotif{std::move(text), seconds, r, g, b});
}

void ageTimedLines(std::vector<QuestNotif>& lines, float dt) {
    for (QuestNotif& n : lines) n.secondsLeft -= dt;
    // A line with 0.5 s left and a dt of 0.5 reaches 0 and goes; the survivors keep their order.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QuestNotif& n) { return n.secondsLeft <= 0.0f; }),
                lines.end());
}

void ageQuestNotifs(float dt) { ageTimedLines(g_questNotifs, dt); }
