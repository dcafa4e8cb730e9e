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

// Inserts a notice at the front of g_questNotifs.
void notifyFront(std::string text, float seconds, float r, float g, float b);
// Appends a notice at the back (shown once fewer than five precede it).
void notifyBack(std::string text, float seconds, float r, float g, float b);

// Counts every line of the list down by dt and drops the expired ones, keeping order.
void ageTimedLines(std::vector<QuestNotif>& lines, float dt);
// Counts every notice down by dt and drops the expired ones, keeping order.
void ageQuestNotifs(float dt);
