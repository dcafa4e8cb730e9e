#include "core/chat_log.h"

std::vector<ChatLogEntry> g_chatLog;

void chatLog(std::string text, float r, float g, float b) {
    g_chatLog.push_back(ChatLogEntry{std::move(text), 8.0f, r, g, b});
}

void ageChatLog(float dt) { ageTimedLines(g_chatLog, dt); }
