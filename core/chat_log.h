#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/notices.h"

// The on-screen chat log: coloured lines that live 8 s of game time, drawn by
// the HUD; a line is the same record as a notice.
using ChatLogEntry = QuestNotif;

// The log holds the newest lines only, so a busy server cannot fill the screen.
constexpr size_t CHAT_LOG_MAX_LINES = 30;

extern std::vector<ChatLogEntry> g_chatLog;

// Where every chat line is copied as well: the console's history, which lives
// above this floor and fills the slot when its commands are installed.
extern std::function<void(const std::string& line)> g_chatLogEcho;

// Appends a line for 8 s, drops the oldest past CHAT_LOG_MAX_LINES and echoes
// the line.
void chatLog(std::string text, float r, float g, float b);
// Counts every line down by dt and drops the expired ones, keeping order.
void ageChatLog(float dt);
