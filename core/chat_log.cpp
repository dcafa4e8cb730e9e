#include "core/chat_log.h"

#include <algorithm>

std::vector<ChatLogEntry> g_chatLog;

void chatLog(std::string text, float r, float g, float b) {
    g_chatLog.push_back(ChatLogEntry{std::move(text), 8.0f, r, g, b});
}

void ageChatLog(float dt) {
    for (ChatLogEntry& e : g_chatLog) e.secondsLeft -= dt;
    std::erase_if(g_chatLog, [](const ChatLogEntry& e) { return e.secondsLeft <= 0.0f; });
}
