// Networks: member blocks that touch face to face form numbered networks,
// each with a MAC text, and every computer on one gets an address.
#include <deque>
#include <unordered_set>
#include <vector>

#include "circuitry/circuitry.h"
#include "world/world.h"

namespace {
const glm::ivec3 kNetworkNeighbours[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
}

void Circuitry::discoverFromWorld() {
    if (!readWorld) return;
    // The member blocks of a loaded world were never reported placed: every
    // one that touches a registered member joins the registry here, before
    // the registry is walked.
    std::deque<glm::ivec3> queue;
    for (const auto& [p, k] : blockTypes)
        if (isNetworkMember(k)) queue.push_back(p);
    while (!queue.empty()) {
        const glm::ivec3 p = queue.front();
        queue.pop_front();
        for (const glm::ivec3& d : kNetworkNeighbours) {
            const glm::ivec3 n = p + d;
            if (blockTypes.count(n)) continue;
            const BlockType b = readWorld->getBlock(n.x, n.y, n.z);
            if (!isRegistryKind(b)) continue;
            adopt(n, b);
            if (isNetworkMember(b)) queue.push_back(n);
        }
    }
}

void Circuitry::rebuildNetworks() {
    discoverFromWorld();
    networkIds.clear();
    networkMembers.clear();
    ipToPos.clear();
    posToIp.clear();
    // A MAC names one computer: ftp finds its receiver by it. A computer
    // keeps its MAC, so a later numbering may offer one already taken.
    std::unordered_set<std::string> macsTaken;
    for (auto& [p, c] : computers) {
        c.ip.clear();
        c.networkId = 0;
        if (!c.mac.empty()) macsTaken.insert(c.mac);
    }
    // Kind of a member at p, B_AIR for anything else: one lookup, and most
    // neighbours of a wire are empty.
    auto memberAt = [&](glm::ivec3 p) {
        auto it = blockTypes.find(p);
        return it != blockTypes.end() && isNetworkMember(it->second) ? it->second : B_AIR;
    };
    networkIds.reserve(blockTypes.size());
    int32_t n = 1;
    std::deque<std::pair<glm::ivec3, BlockType>> queue;
    std::vector<glm::ivec3> list;
    for (const auto& [start, kind] : blockTypes) {
        if (!isNetworkMember(kind) || networkIds.count(start)) continue;
        // networkIds doubles as the visited set: every queued position is a
        // member and is numbered as it is queued.
        PosSet& members = networkMembers[n];
        list.clear();
        queue.push_back({start, kind});
        networkIds[start] = n;
        while (!queue.empty()) {
            const auto [p, k] = queue.front();
            queue.pop_front();
            members.insert(p);
            if (k == B_COMPUTER_BLOCK && computers.count(p)) list.push_back(p);
            for (const glm::ivec3& d : kNetworkNeighbours) {
                const glm::ivec3 q = p + d;
                const BlockType qk = memberAt(q);
                if (qk == B_AIR || !networkIds.try_emplace(q, n).second) continue;
                queue.push_back({q, qk});
            }
        }
        if (!networkMacs.count(n)) networkMacs[n] = macText(n);
        for (size_t i = 0; i < list.size(); ++i) {
            ComputerData& c = computers[list[i]];
            c.ip = "192.168." + std::to_string(n) + "." + std::to_string(i + 1);
            c.networkId = n;
            if (c.mac.empty()) {
                int32_t k = n * 1000 + static_cast<int32_t>(i);
                while (!macsTaken.insert(macText(k)).second) ++k;
                c.mac = macText(k);
            }
            ipToPos[c.ip] = list[i];
            posToIp[list[i]] = c.ip;
        }
        ++n;
    }
    if (terminalOpen) {
        auto it = computers.find(terminalPos);
        if (it != computers.end()) terminalIp = it->second.ip;
    }
}

std::string Circuitry::resolveNetworkComputerIP(glm::ivec3 pos) {
    PosSet visited{pos};
    std::deque<glm::ivec3> queue{pos};
    while (!queue.empty()) {
        const glm::ivec3 p = queue.front();
        queue.pop_front();
        auto c = computers.find(p);
        if (c != computers.end() && !c->second.ip.empty()) return c->second.ip;
        for (const glm::ivec3& d : kNetworkNeighbours) {
            const glm::ivec3 q = p + d;
            if (visited.count(q) || !isNetworkMember(kindAt(q))) continue;
            visited.insert(q);
            queue.push_back(q);
        }
    }
    return "";
}

bool Circuitry::hasSatelliteOnNetwork(int32_t network) const {
    auto it = networkMembers.find(network);
    if (it == networkMembers.end()) return false;
    for (const glm::ivec3& p : it->second)
        if (satelliteReceivers.count(p)) return true;
    return false;
}

ZipFolderData* Circuitry::findAttachedZipFolder(glm::ivec3 pos) {
    for (const glm::ivec3& d : kNetworkNeighbours) {
        auto it = zipFolders.find(pos + d);
        if (it != zipFolders.end()) return &it->second;
    }
    return nullptr;
}
