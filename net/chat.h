#pragma once
#include <cstdint>
#include <functional>
#include <string>

class Network;

// Chat in four channels. A line travels as packet 4 ([4][line][0]) in one of
// these forms: name ": " text (local and the console's "say"), "[SHOUT] "
// name ": " TEXT, "[WHISPER] " name " -> " target ": " text, "[GUILD:" guild
// "] " name ": " text, "* " name " " action " *" (emotes) and "[BROADCAST] "
// message (the host's admin broadcast). A client sends its lines to the host,
// which rebuilds each under the name the client joined with and passes it on
// only to the channel's audience. Main thread only.
enum ChatMode : int { CHAT_LOCAL = 0, CHAT_SHOUT = 1, CHAT_WHISPER = 2, CHAT_GUILD = 3 };

struct ChatColour {
    float r, g, b;
    bool operator==(const ChatColour&) const = default;
};

constexpr ChatColour CHAT_LOCAL_COLOUR{0.85f, 0.9f, 0.85f};
constexpr ChatColour CHAT_SHOUT_COLOUR{1.0f, 0.85f, 0.2f};
constexpr ChatColour CHAT_WHISPER_COLOUR{0.7f, 0.5f, 0.9f};
constexpr ChatColour CHAT_GUILD_COLOUR{0.3f, 1.0f, 0.4f};
constexpr ChatColour CHAT_NO_TARGET_COLOUR{0.7f, 0.7f, 0.7f};
constexpr ChatColour CHAT_NO_GUILD_COLOUR{0.5f, 0.9f, 0.4f};

// The longest message a line carries, as the chat line lets one be typed.
constexpr size_t CHAT_MAX_MESSAGE = 200;

// A received line's colour: by the first channel tag found anywhere in it.
ChatColour chatLineColour(const std::string& line);

// One line of the local player in a channel: logged, bubbled over the local
// player and sent to the channel's audience (the host sends, a client hands
// it to the host). An empty text or a mode outside 0..3 does nothing; a
// whisper without target and guild chat outside a guild log a notice only.
void sendChatMessage(int mode, const std::string& text, const std::string& whisperTarget);
// The same for the named speaker on the given endpoint.
void sendChatMessageFrom(Network& net, const std::string& name, int mode, const std::string& text,
                         const std::string& whisperTarget);

// A line built by the console ("say", "e"): hosting, to every player; joined,
// to the host, which rebuilds it; offline, nowhere.
void sendChatLine(Network& net, const std::string& line);

// The chat handler's work for one received line (speaker, text as split at
// the line's first ": "): every hook of mayShow's answer is asked first; when
// it says no, nothing is shown on this machine. Otherwise the line is logged
// in its colour and bubbled over the speaker (an action when it starts '*').
void receiveChatLine(const std::string& speaker, const std::string& text,
                     const std::function<bool(const std::string& speaker, const std::string& text)>& mayShow);

// The host's handling of a chat line a client sent: rebuilt under the name
// that client joined with (printable ASCII, the message at most
// CHAT_MAX_MESSAGE characters), sent to the channel's audience but not back,
// and given to the host's own chat handler when the host player is one of
// that audience.
void relayClientChat(Network& net, uint32_t sender, const std::string& line);

// Printable ASCII (32..126) only, at most maxChars of it.
std::string chatPrintable(const std::string& s, size_t maxChars);
