// The probe command: what a computer can learn of the circuit networks.
#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

namespace {
// Stands in wherever a network number has no entry in networkMacs.
const char* const NO_MAC = "??:??:??:??:??:??";
}

// Without an argument it describes the caller's own network, with "all" it lists every network in
// networkMembers, and with a number it describes that one. It only reads the tables
// rebuildNetworks filled, so the answers are as fresh as the last rebuild.
std::string Circuitry::cmdProbe(ComputerData& computer, const std::vector<std::string>& words) {
    auto macOf = [&](int32_t id) {
        auto it = networkMacs.find(id);
        return it == networkMacs.end() ? std::string(NO_MAC) : it->second;
    };
    auto computerLines = [&](int32_t id) {
        std::string out;
        auto net = networkMembers.find(id);
        if (net == networkMembers.end()) return out;
        for (const glm::ivec3& p : net->second) {
            auto c = computers.find(p);
            if (c != computers.end()) out += "    " + c->second.ip + "  MAC: " + c->second.mac + "\n";
        }
        return out;
    };
    auto computerCount = [&](const PosSet& members) {
        size_t n = 0;
        // count gives 1 for a computer and 0 for other members such as wires, so the sum is the
        // number of computers.
        for (const glm::ivec3& p : members) n += computers.count(p);
        return n;
    };
    if (words.size() < 2) {
        // A computer on no network carries the number 0. Numbering starts at 1, so its list of
        // computers comes out empty.
        const std::string id = std::to_string(computer.networkId);
        return "=== Local Network Probe ===\n  Network ID : NET-" + id + "\n  Network MAC: " + macOf(computer.networkId) +
               "\n  This computer:\n    IP : " + computer.ip + "\n    MAC: " + computer.mac +
               "\n  All computers on this network:\n" + computerLines(computer.networkId);
    }
    if (words[1] == "all") {
        if (networkMembers.empty()) return "No networks found.";
        std::string out = "=== Reachable Networks ===\n";
        for (const auto& [id, members] : networkMembers)
            out += "  NET-" + std::to_string(id) + "  MAC: " + macOf(id) + "  [" + std::to_string(computerCount(members)) +
                   " computers, " + std::to_string(members.size()) + " blocks]\n";
        return out;
    }
    const std::string& word = words[1];
    const std::optional<int32_t> id = readCommandInt(word);
    // A word that is no number ends up at end() just like an unknown network, so both get the same
    // error. Past that test `id` is known to hold a value, which the *id below relies on.
    auto net = id ? networkMembers.find(*id) : networkMembers.end();
    if (net == networkMembers.end()) return "ERROR: Network " + word + " not found.";
    return "=== Network " + word + " ===\n  Network ID : NET-" + word + "\n  Network MAC: " + macOf(*id) +
           "\n  Computers  : " + std::to_string(computerCount(net->second)) + "\n" + computerLines(*id);
}
