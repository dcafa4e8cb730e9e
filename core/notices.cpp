#include "core/notices.h"

#include <algorithm>

std::vector<QuestNotif> g_questNotifs;

void notifyFront(std::string text, float seconds, float r, float g, float b) {
    g_questNotifs.insert(g_questNotifs.begin(), QuestNotif{std::move(text), seconds, r, g, b});
}

void notifyBack(std::string text, float seconds, float r, float g, float b) {
    g_questNotifs.push_back(QuestNotif{std::move(text), seconds, r, g, b});
}

void ageQuestNotifs(float dt) {
    for (QuestNotif& n : g_questNotifs) n.secondsLeft -= dt;
    g_questNotifs.erase(std::remove_if(g_questNotifs.begin(), g_questNotifs.end(),
                                       [](const QuestNotif& n) { return n.secondsLeft <= 0.0f; }),
                        g_questNotifs.end());
}
