#pragma once
#include <string>
#include <vector>

#include "core/notices.h"

// The on-screen chat log: coloured lines that live 8 s of game time, drawn by
// the HUD; a line is the same record as a notice.
using ChatLogEntry = QuestNotif;

extern std::vector<ChatLogEntry> g_chatLog;

// Appends a line for 8 s.
void chatLog(std::string text, float r, float g, float b);
// Counts every line down by dt and drops the expired ones, keeping order.
void ageChatLog(float dt);
