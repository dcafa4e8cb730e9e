#pragma once
#include <string>
#include <vector>

#include "core/chat_log.h"

// The chat on screen, bottom left: the last six lines of the log (oldest
// lowest, fading in their last 2 s, each wrapped inside the chat's column)
// and, while typing, the input line with its mode tag, the typed text's end
// and key help.

constexpr int CHAT_SHOWN_LINES = 6;

// The input line's mode tag and colour: "LOCAL", "SHOUT", "WHISPER" or
// "GUILD" (any unknown mode reads as local).
struct ChatModeLook {
    const char* name;
    float r, g, b;
};
ChatModeLook chatModeLook(int mode);

// Builds the lines, then the input line when it is open; nothing at all for
// an empty log with the input closed.
void buildChat(const std::vector<ChatLogEntry>& log, bool inputOpen, int mode, const std::string& typed,
               std::vector<float>& rects, std::vector<float>& glyphs);
// From g_chatLog, g_chatOpen, g_chatMode and g_chatLine, flushed.
void drawChat(int w, int h);
