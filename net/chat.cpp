#include "net/chat.h"

#include <algorithm>
#include <cctype>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "guilds/guild_registry.h"
#include "net/network.h"
#include "net/packets.h"

namespace {

constexpr size_t NPOS = std::string::npos;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// toupper in the default locale: ASCII letters only.
std::string upperAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void logIn(const std::string& line, ChatColour c) { chatLog(line, c.r, c.g, c.b); }

bool guildHas(const Guild& g, const std::string& name) {
    return std::any_of(g.members.begin(), g.members.end(), [&](const GuildMember& m) { return m.name == name; });
}

// The host player's own name, for whether a whisper or guild line is for it.
const std::string& hostName(const Network& net) { return net.localName.empty() ? g_localUsername : net.localName; }

// Hosting: sends one line to its channel's audience except the player `skip`
// (0: nobody skipped). True when the host player is part of that audience.
bool hostRoute(Network& net, uint32_t skip, int mode, const std::string& line, const std::string& target,
               const Guild* guild) {
    const Bytes p = encodeTextPkt(PKT_CHAT, line);
    auto toNamed = [&](auto&& wanted) {
        for (const auto& [id, rp] : net.remotePlayers)
            if (id != skip && wanted(rp.name)) net.sendToPeer(id, p.data(), p.size(), true);
    };
    switch (mode) {
        case CHAT_WHISPER:
            toNamed([&](const std::string& n) { return n == target; });
            return hostName(net) == target;
        case CHAT_GUILD:
            if (!guild) return false;
            toNamed([&](const std::string& n) { return guildHas(*guild, n); });
            return guildHas(*guild, hostName(net));
        default:
            if (skip == 0) net.broadcast(p.data(), p.size(), true);
            else toNamed([](const std::string&) { return true; });
            return true;
    }
}

// The speaker and text of a line as the receive path splits it.
void splitLine(const std::string& line, std::string& speaker, std::string& text) {
    const size_t sep = line.find(": ");
    if (sep == NPOS) {
        speaker.clear();
        text = line;
    } else {
        speaker = line.substr(0, sep);
        text = line.substr(sep + 2);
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

ChatColour chatLineColour(const std::string& line) {
    if (line.find("[SHOUT]") != NPOS) return CHAT_SHOUT_COLOUR;
    if (line.find("[WHISPER]") != NPOS) return CHAT_WHISPER_COLOUR;
    if (line.find("[GUILD:") != NPOS) return CHAT_GUILD_COLOUR;
    return CHAT_LOCAL_COLOUR;
}

void sendChatMessage(int mode, const std::string& text, const std::string& whisperTarget) {
    sendChatMessageFrom(Network::get(), g_localUsername, mode, text, whisperTarget);
}

void sendChatMessageFrom(Network& net, const std::string& name, int mode, const std::string& text,
                         const std::string& whisperTarget) {
    if (text.empty() || mode < CHAT_LOCAL || mode > CHAT_GUILD) return;
    std::string logged, bubble;
    ChatColour colour = CHAT_LOCAL_COLOUR;
    const Guild* guild = nullptr;
    switch (mode) {
        case CHAT_LOCAL:
            logged = "[L] " + name + ": " + text;
            bubble = text;
            break;
        case CHAT_SHOUT:
            bubble = upperAscii(text);
            logged = "[SHOUT] " + name + ": " + bubble;
            colour = CHAT_SHOUT_COLOUR;
            break;
        case CHAT_WHISPER:
            if (whisperTarget.empty()) {
                logIn("[W] No whisper target set.", CHAT_NO_TARGET_COLOUR);
                return;
            }
            logged = "[WHISPER] " + name + " -> " + whisperTarget + ": " + text;
            bubble = "(whisper) " + text;
            colour = CHAT_WHISPER_COLOUR;
            break;
        default:
            guild = GuildManager::get().findByMember(name);
            if (!guild) {
                logIn("[G] You are not in a guild.", CHAT_NO_GUILD_COLOUR);
                return;
            }
            logged = "[GUILD:" + guild->name + "] " + name + ": " + text;
            bubble = "[G] " + text;
            colour = CHAT_GUILD_COLOUR;
            break;
    }
    logIn(logged, colour);
    addSpeechBubble(name, bubble, false);
    // The "[L] " tag is only for the speaker's own log.
    const std::string sent = mode == CHAT_LOCAL ? name + ": " + text : logged;
    if (net.isHosting()) {
        hostRoute(net, 0, mode, sent, whisperTarget, guild);
    } else if (net.isJoined()) {
        const Bytes p = encodeTextPkt(PKT_CHAT, sent);
        net.sendPacket(net.serverPeer, p.data(), p.size(), true);
    }
}

void sendChatLine(Network& net, const std::string& line) {
    const Bytes p = encodeTextPkt(PKT_CHAT, line);
    net.sendToOthers(p.data(), p.size(), true);
}

void receiveChatLine(const std::string& speaker, const std::string& text,
                     const std::function<bool(const std::string& speaker, const std::string& text)>& mayShow) {
    if (mayShow && !mayShow(speaker, text)) return;
    const std::string line = speaker.empty() ? text : speaker + ": " + text;
    logIn(line, chatLineColour(line));
    const size_t sep = line.find(": ");
    const std::string bubble = sep == NPOS ? line : line.substr(sep + 2);
    addSpeechBubble(speaker, bubble, !line.empty() && line[0] == '*');
}

void relayClientChat(Network& net, uint32_t sender, const std::string& raw) {
    if (!net.isHosting() || !net.isRegistered(sender)) return;
    const auto who = net.remotePlayers.find(sender);
    if (who == net.remotePlayers.end() || who->second.name.empty()) return;
    const std::string& name = who->second.name;

    // What the client meant: its channel, message and whisper target. Every
    // name the line carries is its own claim and is replaced by the name the
    // sender joined with; a line of no known form is that player's local line.
    const size_t sep = raw.find(": ");
    const std::string afterSep = sep == NPOS ? std::string() : raw.substr(sep + 2);
    int mode = CHAT_LOCAL;
    bool emote = false;
    std::string message, target;
    if (startsWith(raw, "[SHOUT] ") && sep != NPOS) {
        mode = CHAT_SHOUT;
        message = upperAscii(afterSep);
    } else if (startsWith(raw, "[WHISPER] ") && sep != NPOS) {
        const std::string head = raw.substr(0, sep);
        const size_t arrow = head.find(" -> ");
        if (arrow == NPOS) return;
        mode = CHAT_WHISPER;
        target = chatPrintable(head.substr(arrow + 4), CHAT_MAX_MESSAGE);
        message = afterSep;
    } else if (startsWith(raw, "[GUILD:") && sep != NPOS) {
        mode = CHAT_GUILD;
        message = afterSep;
    } else if (raw.size() >= 4 && startsWith(raw, "* ") && raw.compare(raw.size() - 2, 2, " *") == 0) {
        // "* " name " " action " *": the action is what follows the first word.
        const std::string inner = raw.substr(2, raw.size() - 4);
        const size_t space = inner.find(' ');
        if (space == NPOS) return;
        emote = true;
        message = inner.substr(space + 1);
    } else {
        message = sep == NPOS ? raw : afterSep;
    }
    message = chatPrintable(message, CHAT_MAX_MESSAGE);
    if (message.empty() || (mode == CHAT_WHISPER && target.empty())) return;

    std::string line;
    const Guild* guild = nullptr;
    if (emote) {
        line = "* " + name + " " + message + " *";
    } else if (mode == CHAT_SHOUT) {
        line = "[SHOUT] " + name + ": " + message;
    } else if (mode == CHAT_WHISPER) {
        line = "[WHISPER] " + name + " -> " + target + ": " + message;
    } else if (mode == CHAT_GUILD) {
        // The guild is the one the host knows the sender by, whatever it named.
        guild = GuildManager::get().findByMember(name);
        if (!guild) return;
        line = "[GUILD:" + guild->name + "] " + name + ": " + message;
    } else {
        line = name + ": " + message;
    }
    if (!hostRoute(net, sender, mode, line, target, guild) || !net.hooks.chatHandler) return;
    std::string speaker, text;
    splitLine(line, speaker, text);
    net.hooks.chatHandler(speaker, text);
}
