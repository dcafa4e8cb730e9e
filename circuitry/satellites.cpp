// Satellites: a computer launches one into a simulated orbit and, once it
// circles, relays a message, a handycam pointer or a file to every computer
// of another network that has a Satellite Receiver on its wires. A computer
// waits for the other network's answer before relaying to it again.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "circuitry/circuitry.h"
#include "circuitry/ascii_lower.h"
#include "kit/text_layout.h"

namespace {


// Formats twice: the first pass only measures, the second writes into a string of that length, its
// terminator landing on the string's own end. A failed measurement gives an empty string.
std::string printed(const char* fmt, auto... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

// Joins a sender's address and a target network into one pending-relay key: sender A waiting on
// network 2 is stored as "A->NET-2". cmdSat both builds and splits keys with it.
const char* const RELAY_TO = "->NET-";

}  // namespace

void Circuitry::placeSatelliteReceiver(glm::ivec3 pos) {
    satelliteReceivers.insert(pos);
    rebuildNetworks();
}

// Networks are rebuilt only if a receiver really stood here; placing one rebuilds them in any
// case.
void Circuitry::removeSatelliteReceiver(glm::ivec3 pos) {
    if (!satelliteReceivers.erase(pos)) return;
    rebuildNetworks();
}

// Matches without regard to ASCII case, so "sat-1" finds "SAT-1". The result points at the stored
// satellite, not a copy, which is how cmdSat changes its pending relays; null means no such name.
SatelliteData* Circuitry::getSatellite(const std::string& name) {
    const std::string want = asciiLower(name);
    for (SatelliteData& s : satellites)
        if (asciiLower(s.name) == want) return &s;
    return nullptr;
}

// Climbs by 50 per unit of dt until orbitHeight, then circles. The step that arrives only resets
// the angle to 0; turning starts with the next step. The fmod by a full turn keeps the angle from
// growing without end.
void Circuitry::stepSatellites(float dt) {
    for (SatelliteData& s : satellites) {
        if (!s.inOrbit) {
            s.altitude += 50.0f * dt;
            if (s.altitude >= s.orbitHeight) {
                s.inOrbit = true;
                s.angle = 0.0f;
            }
        } else {
            s.angle = std::fmod(s.angle + s.angularSpeed * dt, 6.2831855f);
        }
    }
}

std::string Circuitry::cmdSat(ComputerData& computer, const std::vector<std::string>& args) {
    // args[0] is the command word itself. "help" has no branch of its own and falls through to the
    // usage line before "send".
    const std::string sub = args.size() < 2 ? "help" : asciiLower(args[1]);
    if (sub == "launch") {
        // Computers without an address share the one owner "anonymous", and so one satellite
        // between them.
        const std::string owner = computer.ip.empty() ? "anonymous" : computer.ip;
        if (auto it = satelliteLinks.find(owner); it != satelliteLinks.end())
            return "You already have satellite " + it->second + ".\nUse: sat status " + it->second;
        SatelliteData s;
        // The number is taken only once the owner check has passed, so a refused launch uses none
        // up.
        s.name = printed("SAT-%d", nextSatelliteId++);
        s.owner = owner;
        satelliteLinks[owner] = s.name;
        satellites.push_back(s);
        return "Launching " + s.name + "...\nAscending to orbit height " + printed("%.0f", s.orbitHeight) +
               ".\nUse 'sat status " + s.name + "' to track progress.";
    }
    if (sub == "list") {
        if (satellites.empty()) return "No satellites launched.\nUse: sat launch";
        std::string out = "=== Satellites ===\n";
        for (const SatelliteData& s : satellites)
            out += "  " + s.name + "  owner=" + s.owner + "  " +
                   (s.inOrbit ? std::string("IN ORBIT") : "ASCENDING (" + printed("%.0f", s.altitude) + ")") + "\n";
        return out;
    }
    if (sub == "status") {
        if (args.size() < 3) return "Usage: sat status <SAT-n>";
        const SatelliteData* s = getSatellite(args[2]);
        if (!s) return "ERROR: Satellite not found: " + args[2];
        if (!s->inOrbit)
            return printed("=== %s ===\n  Owner:     %s\n  Status:    ASCENDING\n  Altitude:  %.0f / %.0f", s->name.c_str(),
                           s->owner.c_str(), s->altitude, s->orbitHeight);
        // The position is worked out from the angle on a circle around the origin in x and z, at
        // orbitHeight: angle 0 gives (orbitRadius, orbitHeight, 0).
        return printed(
            "=== %s ===\n  Owner:   %s\n  Status:  IN ORBIT\n  Height:  %.0f\n  Radius:  %.0f\n  Angle:   %.2f rad\n"
            "  Pos:     (%.0f, %.0f, %.0f)\n  Pending: %d relay(s) awaiting reply",
            s->name.c_str(), s->owner.c_str(), s->orbitHeight, s->orbitRadius, s->angle,
            s->orbitRadius * std::cos(s->angle), s->orbitHeight, s->orbitRadius * std::sin(s->angle),
            static_cast<int>(s->pendingRelays.size()));
    }
    if (sub != "send") return "Usage: sat launch | list | status <SAT-n> | send <SAT-n> <netId> <type> <content>";

    if (args.size() < 5) return "Usage: sat send <SAT-n> <networkId> message|video|file <content>";
    int target = 0;
    try {
        // stoi throws both for text without a leading number and for one outside int, and both get
        // the same reply.
        target = std::stoi(args[3]);
    } catch (const std::exception&) {
        return "ERROR: networkId must be a number";
    }
    std::string content;
    // Words from index 5 on are joined again with single spaces: "hello" and "there" become "hello
    // there".
    for (size_t i = 5; i < args.size(); ++i) content += (i > 5 ? " " : "") + args[i];
    SatelliteData* sat = getSatellite(args[2]);
    if (!sat) return "ERROR: Satellite " + args[2] + " not found.";
    if (!sat->inOrbit)
        return "ERROR: " + args[2] + " still launching (alt " + printed("%.0f/%.0f", sat->altitude, sat->orbitHeight) +
               "). Wait for orbit.";
    // Both ends need a receiver: first the sender's own network, then the target. Nothing has been
    // changed up to here, so each refusal leaves the satellite and the inboxes as they were.
    if (!hasSatelliteOnNetwork(computer.networkId))
        return "ERROR: No satellite receiver on this network.\nPlace a SatelliteReceiver block and connect with copper "
               "wire.";
    if (!hasSatelliteOnNetwork(target)) return "ERROR: Network " + std::to_string(target) + " has no satellite receiver.";
    // The turn is kept per sender address, target network and satellite, so another computer of
    // the same network has its own turn.
    const std::string key = computer.ip + RELAY_TO + std::to_string(target);
    if (sat->pendingRelays.count(key))
        return "ERROR: Turn-based rule: waiting for network " + std::to_string(target) + " to reply first.";

    const int64_t now = nowMs();
    InboxMessage msg;
    msg.id = std::to_string(now);
    msg.from = computer.ip;
    msg.time = now;
    const std::string type = asciiLower(args[4]);
    if (type == "video") {
        msg.subject = "Video from " + computer.ip + ": " + content;
        msg.body = "Handycam recording shared via satellite.\nHandycam IP: " + content + "\nUse: handycam " + content +
                   " status";
    } else if (type == "file") {
        msg.subject = "File from " + computer.ip + ": " + content;
        // The file's text is copied into the message at sending time. A missing file doesn't stop
        // the send; the receivers get the note instead.
        auto f = computer.files.find(content);
        msg.body = f != computer.files.end() ? f->second.content : "(File '" + content + "' not found on sender)";
    } else {
        msg.body = content;
        msg.subject = cutWithMark(content, 60);
    }
    int delivered = 0;
    // An unknown network number simply leaves the count at 0.
    if (auto net = networkMembers.find(target); net != networkMembers.end()) {
        for (const glm::ivec3& p : net->second) {
            auto c = computers.find(p);
            // An inbox already holding 100 messages is passed over and not counted; one with 99
            // still takes this message.
            if (c == computers.end() || c->second.inbox.size() > 99) continue;
            c->second.inbox.push_back(msg);
            ++delivered;
        }
    }
    // Leaves before the pending relays are touched, so a send that reached nobody neither uses up
    // the sender's turn nor counts as an answer.
    if (delivered == 0) return "ERROR: No reachable computers on network " + std::to_string(target);

    // This send answers the target network: its computers' relays to the
    // sender's network through this satellite may go again.
    const std::string answered = RELAY_TO + std::to_string(computer.networkId);
    // Example: A on network 1 sent to network 2, leaving "A->NET-2". Now B on network 2 sends to
    // network 1: the suffix "->NET-2" matches and A's computer is on the target network 1, so A's
    // entry goes and A may send again.
    for (auto it = sat->pendingRelays.begin(); it != sat->pendingRelays.end();) {
        bool release = false;
        const size_t at = it->find(RELAY_TO);
        // Compares the whole rest of the key, so "->NET-2" does not match "->NET-21".
        if (at != std::string::npos && it->compare(at, std::string::npos, answered) == 0) {
            auto pos = ipToPos.find(it->substr(0, at));
            // The waiting sender's network is looked up as it is now. If its address leads to no
            // computer, or to one on another network, the entry stays.
            if (pos != ipToPos.end()) {
                auto c = computers.find(pos->second);
                release = c != computers.end() && c->second.networkId == target;
            }
        }
        // erase hands back the following entry, so the iterator moves on exactly once either way.
        it = release ? sat->pendingRelays.erase(it) : std::next(it);
    }
    // Added only after the loop: in a send to the computer's own network the new key would match
    // there and be released at once.
    sat->pendingRelays.insert(key);
    return "Sent via " + args[2] + " -> Network " + std::to_string(target) + "\nType: " + args[4] +
           " | Delivered to " + std::to_string(delivered) + " computer(s)";
}
