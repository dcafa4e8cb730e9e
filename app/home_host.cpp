/*
 * Lets the host found, remove and enforce homes for joined players. A deed is planned twice:
 * homeDeedMayGo can refuse it before it is set, and claimPlacedHomeDeed plans again once it stands
 * and makes the claim. Names come from the host's own player table, not from the edit. The lock
 * step works on last reported positions and overwrites them after a teleport.
 */
#include "app/home_host.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/host_commands.h"
#include "guilds/group_perms.h"
#include "guilds/home_claim.h"
#include "guilds/home_data.h"
#include "net/network.h"
#include "world/world.h"

namespace {
// A reported eye stands this far above the feet (body height less 0.2).
constexpr float REPORTED_EYE_ABOVE_FEET = 1.6f;

// Empty for an id that is unknown or not registered; the callers take that as nobody and go no
// further.
std::string nameOf(const Network& net, uint32_t id) {
    const auto it = net.remotePlayers.find(id);
    if (it == net.remotePlayers.end() || !net.isRegistered(id)) return {};
    return it->second.name;
}
}  // namespace

bool homeDeedMayGo(Network& net, World& world, uint32_t id, glm::ivec3 cell, const uint16_t* block) {
    Network* n = &net;
    World* w = &world;
    // Anything but a deed passes, since this check has no say over other blocks.
    if (!block || *block != B_HOME_DEED) return true;
    const std::string name = nameOf(*n, id);
    if (name.empty()) return false;
    const HomePlan plan = planHome(w, GroupPerms::get(), name, cell);
    if (plan.refusal.empty()) return true;
    sendHostReply(*n, id, {plan.refusal});
    return false;
}

void claimPlacedHomeDeed(Network& net, World& world, const PktBlockPlace& p, uint32_t sender) {
    Network* n = &net;
    World* w = &world;
    const glm::ivec3 cell(p.x, p.y, p.z);
    if (!n->isHosting() || sender == 0 || n->editRefused || p.block != B_HOME_DEED) return;
    // The packet only says what was asked for; the world shows whether the deed really stands
    // there.
    if (w->getBlock(cell.x, cell.y, cell.z) != B_HOME_DEED) return;
    const std::string name = nameOf(*n, sender);
    if (name.empty()) return;
    // The deed's cell is wall to the scan, so the plan is the one checked
    // before the deed was set.
    const HomePlan plan = planHome(w, GroupPerms::get(), name, cell);
    if (!plan.refusal.empty()) return;
    std::vector<std::string> lines;
    for (const HomeNotice& notice : claimHome(w, GroupPerms::get(), name, cell, plan)) lines.push_back(notice.text);
    sendHostReply(*n, sender, lines);
}

void unclaimBrokenHome(Network& net, uint32_t sender, int32_t x, int32_t y, int32_t z) {
    Network* n = &net;
    if (!n->isHosting() || sender == 0 || n->editRefused) return;
    // The edit check let only the deed's owner or a moderator through.
    if (auto notice = unclaimHomeAt(GroupPerms::get(), {x, y, z})) sendHostReply(*n, sender, {notice->text});
}

void ejectRemoteIntruders(Network& net, World* world) {
    if (!net.isHosting()) return;
    for (auto& [id, rp] : net.remotePlayers) {
        if (!net.isRegistered(id) || !rp.reported || rp.name.empty()) continue;
        // Converting NaN or infinity to int is undefined, so such a report is skipped before the
        // floors below.
        if (!std::isfinite(rp.x) || !std::isfinite(rp.y) || !std::isfinite(rp.z)) continue;
        // Reports give the eye, while homes are tested at the feet: an eye at 65.7 puts the feet
        // at 64.1, in block 64.
        const float feetY = rp.y - REPORTED_EYE_ABOVE_FEET;
        const glm::ivec3 at(static_cast<int>(std::floor(rp.x)), static_cast<int>(std::floor(feetY)),
                            static_cast<int>(std::floor(rp.z)));
        for (const auto& [owner, home] : g_homes) {
            if (!home.locked || !insideHome(home, at)) continue;
            if (mayStayInHome(owner, rp.name, GroupPerms::get().groupMembers(home.guestGroup))) continue;
            const glm::vec3 feet = lockedHomeExit(world, home, feetY);
            const Bytes out = encodeTeleport({feet.x, feet.y, feet.z});
            // A failed send leaves the stored position as it was, so the next run finds the player
            // inside and tries again.
            if (!net.sendToPeer(id, out.data(), out.size(), true)) break;
            sendHostReply(net, id, {lockedHomeText(owner)});
            // Where it was sent, until it reports again: one teleport, not one a step.
            rp.x = feet.x;
            // Back to eye height, as the next run subtracts it again.
            rp.y = feet.y + REPORTED_EYE_ABOVE_FEET;
            rp.z = feet.z;
            // One teleport per player per run; other homes are checked against the new position
            // next time.
            break;
        }
    }
}
