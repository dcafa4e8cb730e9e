#pragma once
#include <string>

// The chat line's keys while it is open (press or repeat): Escape drops the
// line, Enter sends it (a "/w name text" line whispers), Backspace deletes,
// Tab cycles the chat mode.
void chatLineKey(int key, int action);

// What Enter does with a line: the mode, text and target it is sent with,
// or nothing to send. A whisper command remembers its target.
struct ChatSend {
    bool send = false;
    int mode = 0;
    std::string text;
};
ChatSend chatLineToSend(const std::string& line, int mode, std::string& whisperTarget);
