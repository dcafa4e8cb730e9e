#include "circuitry/command_replay.h"

#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"
#include "net/network.h"
#include "net/packets.h"

bool circuitCommandHandler(Circuitry& circuitry, const Network& net, uint32_t sender, const PktCircuitCommand& p) {
    const size_t tab = p.text.find('\t');
    if (tab == std::string::npos || !p.computer) return false;
    const glm::ivec3 pos((*p.computer)[0], (*p.computer)[1], (*p.computer)[2]);
    // Never the receiver's own open terminal: only the computer the command
    // was typed at, found where it stands.
    auto it = circuitry.computers.find(pos);
    if (it == circuitry.computers.end()) return false;
    if (net.isHosting()) {
        auto rp = net.remotePlayers.find(sender);
        if (rp == net.remotePlayers.end()) return false;
        const glm::vec3 eye(rp->second.x, rp->second.y, rp->second.z);
        const glm::vec3 d = eye - (glm::vec3(pos) + glm::vec3(0.5f));
        if (!(glm::dot(d, d) <= TERMINAL_COMMAND_REACH * TERMINAL_COMMAND_REACH)) return false;
    }
    const std::string line = p.text.substr(tab + 1);
    // No terminal types a longer line: a longer one comes from no player.
    if (line.size() > terminal_limits::LINE_BYTES) return false;
    // A wallet is spent only where its owner typed.
    if (!Circuitry::replaysToPeers(line)) return false;
    circuitry.runCommand(it->second, it->second.ip, line);
    return true;
}

void installCircuitCommandHandler(Network& net, Circuitry& circuitry) {
    net.hooks.circuitCommandHandler = [&net, &circuitry](uint32_t sender, const PktCircuitCommand& p) {
        return circuitCommandHandler(circuitry, net, sender, p);
    };
}
