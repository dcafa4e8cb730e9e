/*
 * Compares mod lists by name during a join, through two network hooks built on the same
 * comparison. On the client, a full match sends its list to the host, and a gap posts notices and
 * leaves. The host then repeats the comparison on the list it receives, so its decision doesn't
 * rest on the client's own check.
 */
#include "app/mod_list_check.h"

#include <algorithm>

#include "core/notices.h"
#include "net/network.h"

std::vector<std::string> missingMods(const std::vector<std::string>& required, const std::vector<std::string>& have) {
    std::vector<std::string> out;
    for (const std::string& r : required)
        if (std::find(have.begin(), have.end(), r) == have.end()) out.push_back(r);
    return out;
}

void installModListCheck(Network& net, std::function<std::vector<std::string>()> ownMods) {
    // Both handlers keep this pointer, so the network object must outlive them.
    Network* n = &net;
    net.hooks.modListHandler = [n, ownMods](const std::vector<std::string>& required) {
        // Asked anew for each request; without a callback the list is empty, and the join passes
        // only if the host requires nothing.
        const std::vector<std::string> mine = ownMods ? ownMods() : std::vector<std::string>{};
        const std::vector<std::string> missing = missingMods(required, mine);
        if (missing.empty()) {
            if (n->serverPeer) {
                // The whole own list goes out, extra mods included; the host looks only for what
                // is lacking.
                const Bytes answer = encodeNameList(PKT_CLIENT_MOD_LIST, {mine});
                n->sendPacket(n->serverPeer, answer.data(), answer.size(), true);
            }
            return;
        }
        // Each goes to the front: the names end up above the header, the last first.
        g_questNotifs.insert(g_questNotifs.begin(), QuestNotif{"Missing mods \xE2\x80\x94 cannot join!", 8.0f, 1.0f, 0.2f, 0.1f});
        for (const std::string& name : missing)
            g_questNotifs.insert(g_questNotifs.begin(), QuestNotif{"  Missing: " + name, 8.0f, 0.9f, 0.4f, 0.1f});
        n->leaveHost();
    };
    net.hooks.clientModListHandler = [n](uint32_t playerId, const std::vector<std::string>& theirs) {
        if (!n->serverHost) return;
        const std::vector<std::string> missing = missingMods(n->requiredMods, theirs);
        if (missing.empty()) return;
        std::string reason = "Missing required mods:";
        // Lacking a and b gives "Missing required mods: [a] [b]".
        for (const std::string& m : missing) reason += " [" + m + "]";
        const auto it = n->remotePlayers.find(playerId);
        // A player with no record, or with an empty name, is still kicked, under a generic name in
        // the announcement.
        const std::string who = it != n->remotePlayers.end() && !it->second.name.empty() ? it->second.name : "A player";
        n->broadcastGameEvent(who + " was kicked: missing mods");
        n->kickPeer(playerId, reason);
    };
}
