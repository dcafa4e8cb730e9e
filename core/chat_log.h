#pragma once
#include <string>
#include <vector>

// The on-screen chat log: lines live 8 s of game time, the HUD draws them.
struct ChatLogEntry {
    std::string text;
    float secondsLeft = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

extern std::vector<ChatLogEntry> g_chatLog;

// Appends a line for 8 s.
void chatLog(std::string text, float r, float g, float b);
// Counts every line down by dt and drops the expired ones, keeping order.
void ageChatLog(float dt);
