/*
 * Carries out the chat, role and moderation commands. Shout, local, guild and whisper lines go out
 * through the sendChat hook, while say and emote build their own packet, hand it to the network
 * and show a copy here. Moderation lines are checked for length first; runHostOwned then either
 * runs them on the Permissions records of this machine or passes them to the host, where the same
 * handler is entered again with the joined player as actor.
 */
#include <cstdint>
#include <vector>

#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "core/input_hooks.h"
#include "guilds/permissions.h"
#include "body/camera.h"
#include "input/privileges.h"
#include "net/chat.h"
#include "net/network.h"

namespace {
// The hook may be unset, so it is tested on each call; the player then gets one line of refusal
// and the result is false. Modes without a named receiver pass an empty target.
bool sendChat(int mode, const std::string& text, const std::string& target) {
    if (!g_inputHooks.sendChat) {
        consoleLog(NOT_AVAILABLE);
        return false;
    }
    g_inputHooks.sendChat(mode, text, target);
    return true;
}

// One chat line of the given mode from the words after the command.
void chatWord(const CommandLine& c, int mode, const char* usage) {
    // The count includes the command word, so 2 means at least one word of text.
    if (c.count() < 2)
        consoleLog(usage);
    else
        sendChat(mode, c.rest(1), "");
}

// Roles, the online list and moderation live with the host's player records.
void moderationHere(const CommandLine& c) {
    if (c.command == "list") {
        const std::string text = Permissions::get().onlineListText();
        size_t at = 0;
        // Logs the text line by line: for "a", a newline and "b", at goes from 0 to 2, and finding
        // no second newline ends the loop. The <= lets an empty text still log one line.
        while (at <= text.size()) {
            const size_t nl = text.find('\n', at);
            consoleLog(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        return;
    }
    Permissions& p = Permissions::get();
    const std::string& name = c.word(1);
    if (c.command == "tphere") {
        glm::vec3 to;
        // A remote line without a reported eye is refused rather than given g_camera, which on the
        // host follows the host's own player and would bring the target to the wrong place.
        if (c.actorEye) to = *c.actorEye;
        else if (c.remote) {
            consoleLog(UNKNOWN_POSITION);
            return;
        } else if (g_camera) to = g_camera->position;
        else {
            consoleLog("No camera.");
            return;
        }
        consoleLog(p.cmdTp(c.actor, name, to.x, to.y, to.z));
    } else if (c.command == "tpto") {
        consoleLog("(tpto not yet implemented for non-server peers)");
    } else if (c.command == "kick") {
        consoleLog(p.cmdKick(c.actor, name, c.rest(2)));
    } else if (c.command == "ban") {
        consoleLog(p.cmdBan(c.actor, name));
    } else if (c.command == "unban") {
        consoleLog(p.cmdUnban(c.actor, name));
    } else if (c.command == "promote" || c.command == "demote") {
        // Both words make the same call; only the role typed as the third word is passed on, not
        // which of the two commands it was.
        consoleLog(p.cmdPromote(c.actor, name, c.word(2)));
    } else {
        // Only broadcast gets this far. A new word routed to cmdModeration needs its own branch
        // above, or its text would be broadcast.
        consoleLog(p.cmdBroadcast(c.actor, c.rest(1)));
    }
}
}  // namespace

// The console's lines are built here, not by the chat line: they go to the
// console history, not the chat log, and bubble over the local player. The
// host passes a client's copy on under the name that client joined with.
void cmdSay(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Usage: /say <message>");
        return;
    }
    const std::string message = c.rest(1);
    sendChatLine(Network::get(), {CHAT_LOCAL, g_localUsername, "", message});
    consoleLog(g_localUsername + ": " + message);
    addSpeechBubble(g_localUsername, message, false);
}

void cmdEmote(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Usage: /e <action>  e.g. /e waves hello");
        return;
    }
    const PktChat line{CHAT_EMOTE, g_localUsername, "", c.rest(1)};
    // Bubble and history both show the text chatShown makes from the very packet that is sent.
    const std::string text = chatShown(line).line;
    addSpeechBubble(g_localUsername, text, true);
    consoleLog(text);
    sendChatLine(Network::get(), line);
}

void cmdShout(const CommandLine& c) { chatWord(c, CHAT_SHOUT, "Usage: /shout <message>"); }
void cmdLocal(const CommandLine& c) { chatWord(c, CHAT_LOCAL, "Usage: /local <message>"); }
void cmdGuildChat(const CommandLine& c) { chatWord(c, CHAT_GUILD, "Usage: /guild <message>"); }

void cmdWhisper(const CommandLine& c) {
    if (c.count() < 3) {
        consoleLog("Usage: /whisper <name> <message>");
        return;
    }
    // For "/whisper bob hi there" the target is "bob" and the text "hi there", so a receiver's
    // name cannot contain a blank.
    sendChat(CHAT_WHISPER, c.rest(2), c.word(1));
}

void cmdRole(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Usage: role <name>");
        return;
    }
    const int role = g_inputHooks.roleOf(c.word(1));
    consoleLog(c.word(1) + " is: " + roleName(role));
}

void cmdModeration(const CommandLine& c) {
    const std::string& w = c.command;
    const char* usage = nullptr;
    // Words needed, counting the command word itself: "kick bob" has 2, "promote bob" is one short
    // of 3.
    size_t need = 2;
    if (w == "tphere") usage = "Usage: tphere <name>";
    else if (w == "tpto") usage = "Usage: tpto <name>";
    else if (w == "kick") usage = "Usage: kick <name> [reason]";
    else if (w == "ban") usage = "Usage: ban <name>";
    else if (w == "unban") usage = "Usage: unban <name>";
    else if (w == "broadcast") usage = "Usage: broadcast <message>";
    else if (w == "promote") usage = "Usage: promote <name> <role>", need = 3;
    else if (w == "demote") usage = "Usage: demote <name> <role>", need = 3;
    else need = 1;  // list
    // Checked before runHostOwned, so a joined player's incomplete line is answered here and never
    // sent. With need at 1 the test cannot fail for list, which is why its usage may stay null.
    if (c.count() < need) {
        consoleLog(usage);
        return;
    }
    runHostOwned(c, moderationHere);
}
