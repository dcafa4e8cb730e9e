#include "net/chat.h"

#include <algorithm>
#include <cctype>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/player_name.h"
#include "core/speech_bubbles.h"
#include "guilds/guild_registry.h"
#include "net/network.h"
#include "net/text_limits.h"

// A guild line's receivers keep its guild's whole name.
static_assert(GUILD_NAME_MAX <= CHAT_TARGET_MAX);

namespace {

// toupper in the default locale: ASCII letters only.
std::string upperAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void logIn(const std::string& line, ChatColour c) { chatLog(line, c.r, c.g, c.b); }

bool guildHas(const Guild& g, const std::string& name) {
    return std::any_of(g.members.begin(), g.members.end(), [&](const GuildMember& m) { return m.name == name; });
}

// The host player's own name, for whether a whisper, guild or party line is for it.
const std::string& hostName(const Network& net) { return net.localName.empty() ? g_localUsername : net.localName; }

// The names a party line is for: its target's lines, the first
// CHAT_PARTY_NAMES_MAX of them. A name longer than any player's is nobody's
// (cut, it could be another player's).
std::vector<std::string> partyMembers(const std::string& target) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= target.size() && out.size() < CHAT_PARTY_NAMES_MAX) {
        const size_t nl = std::min(target.find('\n', at), target.size());
        if (nl > at && nl - at <= PLAYER_NAME_MAX) out.push_back(target.substr(at, nl - at));
        at = nl + 1;
    }
    return out;
}

// Hosting: sends one line to its channel's audience except the player `skip`
// (0: nobody skipped). True when the host player is part of that audience.
bool hostRoute(Network& net, uint32_t skip, const PktChat& c, const Guild* guild) {
    std::vector<std::string> party;
    PktChat out = c;
    if (c.channel == CHAT_PARTY) {
        // The receivers need not learn who else the speaker counts in.
        party = partyMembers(c.target);
        out.target.clear();
    }
    const Bytes p = encodeChat(out);
    auto toNamed = [&](auto&& wanted) {
        for (const auto& [id, rp] : net.remotePlayers)
            if (id != skip && wanted(rp.name)) net.sendToPeer(id, p.data(), p.size(), true);
    };
    auto inParty = [&](const std::string& n) { return std::find(party.begin(), party.end(), n) != party.end(); };
    switch (c.channel) {
        case CHAT_WHISPER:
            toNamed([&](const std::string& n) { return n == c.target; });
            return hostName(net) == c.target;
        case CHAT_GUILD:
            if (!guild) return false;
            toNamed([&](const std::string& n) { return guildHas(*guild, n); });
            return guildHas(*guild, hostName(net));
        case CHAT_PARTY:
            toNamed(inParty);
            return inParty(hostName(net));
        default:
            if (skip == 0) net.broadcast(p.data(), p.size(), true);
            else toNamed([](const std::string&) { return true; });
            return true;
    }
}

// Hosting sends to the line's audience; joined hands it to the host.
void sendFromHere(Network& net, const PktChat& c, const Guild* guild) {
    if (net.isHosting()) {
        hostRoute(net, 0, c, guild);
    } else if (net.isJoined()) {
        const Bytes p = encodeChat(c);
        net.sendPacket(net.serverPeer, p.data(), p.size(), true);
    }
}

}  // namespace

std::string chatPrintable(const std::string& s, size_t maxChars) {
    std::string out;
    for (const char ch : s) {
        if (out.size() >= maxChars) break;
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126) out.push_back(ch);
    }
    return out;
}

std::string partyTarget(const std::vector<std::string>& members) {
    std::string out;
    for (const std::string& m : members) {
        if (m.empty()) continue;
        if (!out.empty()) out += '\n';
        out += m;
    }
    return out;
}

ChatShown chatShown(const PktChat& c) {
    ChatShown s;
    s.text = c.text;
    s.colour = CHAT_LOCAL_COLOUR;
    switch (c.channel) {
        case CHAT_SHOUT:
            s.speaker = "[SHOUT] " + c.sender;
            s.text = upperAscii(c.text);
            s.colour = CHAT_SHOUT_COLOUR;
            break;
        case CHAT_WHISPER:
            s.speaker = "[WHISPER] " + c.sender + " -> " + c.target;
            s.colour = CHAT_WHISPER_COLOUR;
            break;
        case CHAT_GUILD:
            s.speaker = "[GUILD:" + c.target + "] " + c.sender;
            s.colour = CHAT_GUILD_COLOUR;
            break;
        case CHAT_PARTY:
            s.speaker = "[PARTY] " + c.sender;
            s.colour = CHAT_PARTY_COLOUR;
            break;
        case CHAT_EMOTE:
            // An action has no speaker part: the whole line is its text.
            s.text = "* " + c.sender + " " + c.text + " *";
            s.action = true;
            break;
        case CHAT_BROADCAST:
            s.text = "[BROADCAST] " + c.text;
            break;
        default:
            s.speaker = c.sender;
            break;
    }
    s.line = s.speaker.empty() ? s.text : s.speaker + ": " + s.text;
    return s;
}

void sendChatMessage(int mode, const std::string& text, const std::string& whisperTarget) {
    sendChatMessageFrom(Network::get(), g_localUsername, mode, text, whisperTarget);
}

void sendChatMessageFrom(Network& net, const std::string& name, int mode, const std::string& text,
                         const std::string& whisperTarget) {
    if (text.empty() || mode < CHAT_LOCAL || mode > CHAT_PARTY) return;
    PktChat c{static_cast<uint8_t>(mode), name, "", text};
    std::string bubble = text;
    const Guild* guild = nullptr;
    switch (mode) {
        case CHAT_WHISPER:
            if (whisperTarget.empty()) {
                logIn("[W] No whisper target set.", CHAT_NO_TARGET_COLOUR);
                return;
            }
            c.target = whisperTarget;
            bubble = "(whisper) " + text;
            break;
        case CHAT_GUILD:
            guild = GuildManager::get().findByMember(name);
            if (!guild) {
                logIn("[G] You are not in a guild.", CHAT_NO_GUILD_COLOUR);
                return;
            }
            c.target = guild->name;
            bubble = "[G] " + text;
            break;
        case CHAT_PARTY:
            if (partyMembers(whisperTarget).empty()) {
                logIn("[P] You are not in a party.", CHAT_NO_TARGET_COLOUR);
                return;
            }
            c.target = whisperTarget;
            bubble = "[P] " + text;
            break;
        default:
            break;
    }
    ChatShown shown = chatShown(c);
    if (mode == CHAT_SHOUT) bubble = shown.text;
    // Only the speaker's own log marks a local line ("[L] ").
    if (mode == CHAT_LOCAL) shown.line = "[L] " + shown.line;
    logIn(shown.line, shown.colour);
    addSpeechBubble(name, bubble, false);
    sendFromHere(net, c, guild);
}

void sendChatLine(Network& net, const PktChat& line) {
    const Bytes p = encodeChat(line);
    net.sendToOthers(p.data(), p.size(), true);
}

void receiveChatLine(const PktChat& c,
                     const std::function<bool(const std::string& speaker, const std::string& text)>& mayShow) {
    const ChatShown s = chatShown(c);
    if (mayShow && !mayShow(s.speaker, s.text)) return;
    logIn(s.line, s.colour);
    addSpeechBubble(s.speaker, s.text, s.action);
}

void relayClientChat(Network& net, uint32_t sender, const PktChat& raw) {
    if (!net.isHosting() || !net.isRegistered(sender)) return;
    const auto who = net.remotePlayers.find(sender);
    if (who == net.remotePlayers.end() || who->second.name.empty()) return;

    // Whatever speaker the client wrote, the line is the sender's own; only
    // the host speaks to everyone at once.
    PktChat c{raw.channel, who->second.name, "", chatPrintable(raw.text, CHAT_MAX_MESSAGE)};
    if (c.channel == CHAT_BROADCAST || c.text.empty()) return;
    const Guild* guild = nullptr;
    if (c.channel == CHAT_WHISPER) {
        // A name longer than any player's is nobody's: cut, it could be another's.
        if (raw.target.empty() || raw.target.size() > PLAYER_NAME_MAX) return;
        c.target = raw.target;
    } else if (c.channel == CHAT_GUILD) {
        // The guild is the one the host knows the sender by, whatever it named.
        guild = GuildManager::get().findByMember(c.sender);
        if (!guild) return;
        c.target = guild->name;
    } else if (c.channel == CHAT_PARTY) {
        c.target = partyTarget(partyMembers(raw.target));
        if (c.target.empty()) return;
    }
    if (!hostRoute(net, sender, c, guild)) return;
    if (c.channel == CHAT_PARTY) c.target.clear();
    net.hooks.chatHandler(c);
}
