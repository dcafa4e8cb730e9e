#include "app/host_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "app/autosave.h"
#include "guilds/permissions.h"
#include "input/console.h"
#include "input/console/command_line.h"
#include "input/console/console_commands.h"
#include "net/network.h"

namespace {
// Beyond this a coordinate is no place in the world, as the console's own
// teleport holds.
constexpr float MAX_REPORTED_COORD = 30000000.0f;

// What one peer may still send. A refusal is answered once per run: the
// flood answer once per one-second window, the length answer until a line
// is accepted again, so a flood cannot turn the host into a sender of floods.
struct LineBudget {
    double windowStart = -1.0;
    int used = 0;
    bool toldFlood = false;
    bool toldLength = false;
};
std::unordered_map<uint32_t, LineBudget> s_budgets;

// Whether the line may run; a refused one may be answered once.
bool admitLine(Network& net, uint32_t sender, const std::string& line) {
    LineBudget& b = s_budgets[sender];
    const double now = networkSteadyNow();
    if (b.windowStart < 0.0 || now - b.windowStart >= 1.0) {
        b.windowStart = now;
        b.used = 0;
        b.toldFlood = false;
    }
    if (++b.used > HOST_LINES_PER_SECOND) {
        if (!b.toldFlood) sendHostReply(net, sender, {HOST_LINES_TOO_MANY});
        b.toldFlood = true;
        return false;
    }
    if (line.size() > HOST_LINE_MAX_BYTES) {
        if (!b.toldLength) sendHostReply(net, sender, {HOST_LINE_TOO_LONG});
        b.toldLength = true;
        return false;
    }
    b.toldLength = false;
    return true;
}

// A home's lock is kept in the host's player file alone (its guests are in
// the group files, written at once).
bool changesAHomesLock(const std::string& line) {
    const CommandLine c = splitCommandLine(line, false);
    const std::string& sub = c.word(1);
    return c.command == "home" && (sub == "lock" || sub == "unlock");
}
}  // namespace

void sendHostReply(Network& net, uint32_t to, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        if (!text.empty()) text += '\n';
        text += l;
    }
    const Bytes out = encodeTextPkt(PKT_HOST_REPLY, text);
    net.sendToPeer(to, out.data(), out.size(), true);
}

void installHostCommands(Network& net) {
    Network* n = &net;
    s_budgets.clear();
    // The endpoint passes type 40 on only from a registered player.
    net.hooks.hostCommandHandler = [n](uint32_t sender, const std::string& line) {
        if (!admitLine(*n, sender, line)) return;
        const auto rp = n->remotePlayers.find(sender);
        if (rp == n->remotePlayers.end() || rp->second.name.empty()) return;
        const std::string& name = rp->second.name;
        const AdminActor actor = AdminActor::player(name, Permissions::get().getRole(name));
        // Without a report, or with one no place in the world can hold, the
        // sender's place is unknown and nobody is brought there.
        std::optional<glm::vec3> eye;
        const glm::vec3 at(rp->second.x, rp->second.y, rp->second.z);
        if (rp->second.reported && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) &&
            std::max({std::fabs(at.x), std::fabs(at.y), std::fabs(at.z)}) <= MAX_REPORTED_COORD)
            eye = at;
        sendHostReply(*n, sender, runRemoteLine(line, actor, eye));
        // Saved soon, as after a joined player's block edit, so a host that
        // ends without its exit save still has the lock as he set it.
        if (changesAHomesLock(line)) g_editSaveClock.markDirty();
    };
    net.hooks.hostReplyHandler = [](const std::string& lines) {
        size_t at = 0;
        while (at <= lines.size()) {
            const size_t nl = lines.find('\n', at);
            consoleLog(lines.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
    };
}

void forgetCommandBudget(uint32_t id) { s_budgets.erase(id); }

void installHostCommandWiring() {
    g_consoleHooks.sendToHost = [](const std::string& line) {
        Network& net = Network::get();
        if (!net.isJoined()) return false;
        // Sent whole even when over-long: the host answers why it drops it.
        const Bytes out = encodeTextPkt(PKT_HOST_COMMAND, line);
        net.sendPacket(net.serverPeer, out.data(), out.size(), true);
        return true;
    };
}
