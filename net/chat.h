#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/packets.h"

class Network;

// Chat in channels. A line travels as packet 4 with its channel, speaker,
// target and text as fields of their own (PktChat); the text a player reads,
// "[SHOUT] " name ": " TEXT and the rest, is made from them only where the
// line is logged, so nothing typed into a text can pass for a channel. A
// client sends its lines to the host, which writes the name the client
// joined with over the speaker and passes the line on only to the channel's
// audience. Main thread only.
//
// The first four are the chat line's modes (Tab steps through them); the
// party line, the console's emote and the host's admin broadcast are
// channels of their own. The values are the packet's channel byte.
enum ChatMode : int {
    CHAT_LOCAL = 0,
    CHAT_SHOUT = 1,
    CHAT_WHISPER = 2,
    CHAT_GUILD = 3,
    CHAT_PARTY = 4,
    CHAT_EMOTE = 5,
    CHAT_BROADCAST = 6,
};
static_assert(CHAT_BROADCAST + 1 == PKT_CHAT_CHANNELS);

struct ChatColour {
    float r, g, b;
    bool operator==(const ChatColour&) const = default;
};

constexpr ChatColour CHAT_LOCAL_COLOUR{0.85f, 0.9f, 0.85f};
constexpr ChatColour CHAT_SHOUT_COLOUR{1.0f, 0.85f, 0.2f};
constexpr ChatColour CHAT_WHISPER_COLOUR{0.7f, 0.5f, 0.9f};
constexpr ChatColour CHAT_GUILD_COLOUR{0.3f, 1.0f, 0.4f};
constexpr ChatColour CHAT_PARTY_COLOUR{0.4f, 0.75f, 1.0f};
constexpr ChatColour CHAT_NO_TARGET_COLOUR{0.7f, 0.7f, 0.7f};
constexpr ChatColour CHAT_NO_GUILD_COLOUR{0.5f, 0.9f, 0.4f};

// The longest message a line carries, as the chat line lets one be typed.
constexpr size_t CHAT_MAX_MESSAGE = 200;

// A line as a player sees it: the speaker part (the bubble's and the mods'
// speaker), the text after it, the whole line, its colour (by its channel)
// and whether it is an action.
struct ChatShown {
    std::string speaker, text, line;
    ChatColour colour;
    bool action = false;
};
ChatShown chatShown(const PktChat& c);

// The party members' names as a party line's target carries them.
std::string partyTarget(const std::vector<std::string>& members);

// One line of the local player in a channel: logged, bubbled over the local
// player and sent to the channel's audience (the host sends, a client hands
// it to the host). An empty text or a mode outside local..party does
// nothing; a whisper without target, guild chat outside a guild and a party
// line without members log a notice only. A party line's target is
// partyTarget of the members.
void sendChatMessage(int mode, const std::string& text, const std::string& whisperTarget);
// The same for the named speaker on the given endpoint.
void sendChatMessageFrom(Network& net, const std::string& name, int mode, const std::string& text,
                         const std::string& whisperTarget);

// A line the console built ("say", the emote, the admin broadcast): hosting,
// to every player; joined, to the host, which writes the joined name over
// the speaker; offline, nowhere.
void sendChatLine(Network& net, const PktChat& line);

// The chat handler's work for one received line: every hook of mayShow's
// answer is asked first with the speaker and text of chatShown; when it says
// no, nothing is shown on this machine. Otherwise the line is logged in its
// channel's colour and bubbled over the speaker.
void receiveChatLine(const PktChat& c,
                     const std::function<bool(const std::string& speaker, const std::string& text)>& mayShow);

// The host's handling of a chat line a client sent: under the name that
// client joined with (printable ASCII, the message at most CHAT_MAX_MESSAGE
// characters), sent to the channel's audience but not back, and given to the
// host's own chat handler when the host player is one of that audience. A
// broadcast, a whisper to nobody here and a guild line from outside a guild
// go nowhere.
void relayClientChat(Network& net, uint32_t sender, const PktChat& line);

// Printable ASCII (32..126) only, at most maxChars of it.
std::string chatPrintable(const std::string& s, size_t maxChars);
