// The party roster: list, invite, leave and kick, and the party's chat line.
// The party is this machine's own list; a party line names its members for
// the host to pass it on to, nothing else of it is sent.
#include <algorithm>

#include "core/input_hooks.h"
#include "core/notices.h"
#include "npc/combat/combat_state.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "input/party/party.h"
#include "net/chat.h"
#include "net/network.h"

namespace {

void listParty() {
    if (g_party.empty()) {
        consoleLog("You are not in a party.");
        return;
    }
    consoleLog("─── Party Members ──────────────────────────");
    for (size_t i = 0; i < g_party.size(); ++i) {
        const PartyMember& m = g_party[i];
        answerf("  [%s] %s  HP:%d/%d  Lv.%d%s", partyRoleName(m.role), m.name.c_str(), static_cast<int>(m.hp),
                static_cast<int>(m.maxHp), static_cast<int>(m.level), i == 0 ? " (you)" : "");
    }
}

void invite(const CommandLine& c) {
    if (c.count() < 3) {
        consoleLog("Usage: /party invite <username>");
        return;
    }
    const Network& net = Network::get();
    const std::string& name = c.word(2);
    uint32_t found = 0;
    bool any = false;
    for (const auto& [id, rp] : net.remotePlayers) {
        // A client's map also holds its own record: nobody invites themself.
        if (rp.name != name || (net.isJoined() && id == net.localId)) continue;
        found = id;
        any = true;
        break;
    }
    if (!any) {
        consoleLog("Player '" + name + "' not found online.");
        return;
    }
    partySyncRemote(found);
    partyRefreshSelf();
    consoleLog("Invited " + name + " to your party! Role: " + partyRoleName(g_party.back().role));
    notifyFront(name + " joined the party!", 3.5f, 0.3f, 0.9f, 1.0f);
}

// Leaving ends this machine's party as a whole: keeping the others without
// the local row would let the next refresh write the local player over the
// first of them, and they would go on counting for the party combo.
void leave() {
    g_party.clear();
    g_partyPeerIDs.clear();
    consoleLog("You left the party.");
}

void kick(const CommandLine& c) {
    if (c.count() < 3) {
        consoleLog("Usage: /party kick <username>");
        return;
    }
    const std::string& name = c.word(2);
    const size_t before = g_party.size();
    std::erase_if(g_party, [&](const PartyMember& m) {
        if (m.name != name) return false;
        // A kicked member no longer counts for the party combo either.
        g_partyPeerIDs.erase(m.id);
        return true;
    });
    if (g_party.size() < before)
        consoleLog("Kicked " + name + " from party.");
    else
        consoleLog("Member '" + name + "' not found in party.");
}

// A line to the other members of this machine's party, through the host.
void partyChat(const CommandLine& c) {
    if (c.count() < 3) {
        consoleLog("Usage: /party chat <message>");
        return;
    }
    if (!g_inputHooks.sendChat) {
        consoleLog(NOT_AVAILABLE);
        return;
    }
    std::vector<std::string> members;
    for (size_t i = 1; i < g_party.size(); ++i) members.push_back(g_party[i].name);
    g_inputHooks.sendChat(CHAT_PARTY, c.rest(2), partyTarget(members));
}

}  // namespace

void cmdParty(const CommandLine& c) {
    partyRefreshSelf();
    const std::string sub = c.count() < 2 ? std::string("list") : c.word(1);
    if (sub == "list" || sub == "ls") listParty();
    else if (sub == "invite") invite(c);
    else if (sub == "leave") leave();
    else if (sub == "kick") kick(c);
    else if (sub == "chat") partyChat(c);
    else consoleLog("Usage: /party list | invite <name> | leave | kick <name> | chat <message>");
}
