/*
 * Handles the keys of the open chat line and decides what Enter sends. chatLineKey edits the
 * shared g_chatLine; on Enter chatLineToSend separates whispers from plain text, the result goes
 * to the sendChat hook, and the chat closes whether or not anything was sent.
 */
#include "input/chat_line.h"

#include <GLFW/glfw3.h>

#include "input/cursor_mode.h"
#include "core/input_hooks.h"
#include "input/panel_state.h"

ChatSend chatLineToSend(const std::string& line, int mode, std::string& whisperTarget) {
    ChatSend out;
    if (line.empty()) return out;
    const bool whisper = line.size() > 3 && (line.rfind("/w ", 0) == 0 ||
                                             (line.size() >= 10 && line.rfind("/whisper ", 0) == 0));
    if (!whisper) {
        out.send = true;
        out.mode = mode;
        out.text = line;
        return out;
    }
    // For "/w bob hi" the spaces are at 2 and 6, giving the target "bob" and the text "hi". "/w
    // bob" has no second space, so the old target stays.
    const size_t first = line.find(' ');
    const size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) return out;  // no message: nothing is sent
    whisperTarget = line.substr(first + 1, second - first - 1);
    out.send = true;
    out.mode = 2;
    out.text = line.substr(second + 1);
    return out;
}

void chatLineKey(int key, int action) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            g_chatOpen = false;
            g_chatLine.clear();
            updateCursorMode();
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: {
            const ChatSend s = chatLineToSend(g_chatLine, g_chatMode, g_chatWhisperTarget);
            // chatLineToSend may just have rewritten g_chatWhisperTarget, so it has to run before
            // the hook reads it.
            if (s.send && g_inputHooks.sendChat) g_inputHooks.sendChat(s.mode, s.text, g_chatWhisperTarget);
            g_chatOpen = false;
            g_chatLine.clear();
            updateCursorMode();
            break;
        }
        case GLFW_KEY_BACKSPACE:
            if (!g_chatLine.empty()) g_chatLine.pop_back();
            break;
        case GLFW_KEY_TAB:
            g_chatMode = (g_chatMode + 1) % 4;
            break;
        default:
            break;
    }
}
