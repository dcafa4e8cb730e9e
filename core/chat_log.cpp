/*
 * Keeps the chat lines oldest first, so trimming takes from the front.
 */
#include "core/chat_log.h"

std::vector<ChatLogEntry> g_chatLog;
std::function<void(const std::string& line)> g_chatLogEcho;

void chatLog(std::string text, float r, float g, float b) {
    // Must come before the push, which moves the text away.
    if (g_chatLogEcho) g_chatLogEcho(text);
    g_chatLog.push_back(ChatLogEntry{std::move(text), 8.0f, r, g, b});
    while (g_chatLog.size() > CHAT_LOG_MAX_LINES) g_chatLog.erase(g_chatLog.begin());
}

void ageChatLog(float dt) { ageTimedLines(g_chatLog, dt); }
