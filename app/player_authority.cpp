#include "app/player_authority.h"

#include <optional>

#include "core/leave_to_title.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "guilds/admin_link.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/permissions.h"
#include "body/camera.h"
#include "net/chat.h"
#include "net/network.h"

namespace {
// The role this game's host gave the local player, in memory only: the host
// stays the one authority, and a new game starts without one.
std::optional<PlayerRole> s_roleFromHost;

void sendCopy(Network& net, uint32_t playerId) {
    const Bytes out = encodeProtectionCopy(makeProtectionCopy(GroupPerms::get()));
    if (playerId == 0)
        net.broadcast(out.data(), out.size(), true);
    else
        net.sendToPeer(playerId, out.data(), out.size(), true);
}
}  // namespace

std::string kickedReason(const std::string& hostReason) {
    return "Disconnected: " + (hostReason.empty() ? std::string("kicked by the host") : hostReason);
}

PktProtectionCopy makeProtectionCopy(const GroupPerms& gp) {
    GroupPerms here;
    here.groups = gp.groups;
    for (CuboidRegion r : gp.regions) {
        if (!gp.appliesHere(r)) continue;
        r.world.clear();
        here.regions.push_back(std::move(r));
    }
    PktProtectionCopy copy;
    copy.groups = here.groupsText();
    copy.regions = here.regionsText();
    copy.claims = BlockPermManager::get().textHere();
    return copy;
}

void adoptProtectionCopy(GroupPerms& gp, const PktProtectionCopy& copy) {
    gp.groups.clear();
    gp.regions.clear();
    gp.readGroups(copy.groups);
    gp.readRegions(copy.regions);
    // The host's claims of the world being played; this game's own are the
    // host's to hold.
    BlockPermManager& bp = BlockPermManager::get();
    const std::string world = bp.playedWorld;
    bp.clear();
    bp.playedWorld = world;
    bp.read(copy.claims);
}

void installPlayerAuthority(Network& net) {
    Network* n = &net;
    s_roleFromHost.reset();
    // Entries of an earlier game name peers of an endpoint that is gone.
    Permissions::get().online.clear();

    // Inside the handshake, after the name's checks and before any announcement.
    net.hooks.admitPlayer = [n](uint32_t id, const std::string& name,
                          const std::optional<std::array<uint8_t, PKT_HELLO_PROOF_BYTES>>& proof) {
        Permissions& p = Permissions::get();
        const double now = networkSteadyNow();
        p.confirmClaims(now);
        const std::string why = p.admitProof(name, proof, id, n->peerAddress(id), now);
        if (!why.empty()) return why;
        p.join(id, name);
        if (!p.isBannedPeer(id)) return std::string();
        // Refused: it never plays, so no leave step will undo this.
        p.leave(id);
        p.dropClaim(id);
        return std::string(BANNED_REASON);
    };
    net.hooks.roleChangeHandler = [](uint8_t role) {
        if (role <= static_cast<uint8_t>(PlayerRole::OWNER)) s_roleFromHost = static_cast<PlayerRole>(role);
    };
    net.hooks.protectionCopyHandler = [](const PktProtectionCopy& copy) { adoptProtectionCopy(GroupPerms::get(), copy); };
    // The host's admin teleport moves this player; the next position report
    // tells everyone where it arrived.
    net.hooks.teleportHandler = [](const PktTeleport& t) {
        if (!g_camera) return;
        g_camera->position = glm::vec3(t.x, t.y, t.z);
        g_camera->verticalVelocity = 0.0f;
    };
    // A kicked or refused player has no world of its own to stay in: the
    // game goes back to the title screens with the host's reason.
    net.hooks.kickHandler = [](const std::string& reason) {
        notifyFront(reason, 8.0f, 1.0f, 0.35f, 0.3f);
        requestLeaveToTitle(kickedReason(reason));
    };
}

void welcomeJoinedPlayer(Network& net, uint32_t id, const std::string& name) {
    Network* n = &net;
    if (!n->isHosting()) return;
    const Bytes role = encodeRoleChange({static_cast<uint8_t>(Permissions::get().getRole(name))});
    n->sendToPeer(id, role.data(), role.size(), true);
    sendCopy(*n, id);
}

void releaseLeftPlayer(const Network& net, uint32_t id) {
    if (!net.isHosting()) return;
    Permissions& p = Permissions::get();
    p.leave(id);
    // A claim is the name's once its player stayed long enough, leaving or not.
    p.confirmClaims(networkSteadyNow());
    p.dropClaim(id);
}

void confirmNameClaims(const Network& net) {
    Permissions& p = Permissions::get();
    if (net.isHosting() && !p.pendingClaims.empty()) p.confirmClaims(networkSteadyNow());
}

void installPlayerAuthorityWiring() {
    g_inputHooks.roleOf = [](const std::string& name) {
        const Network& net = Network::get();
        if (net.isJoined() && name == g_localUsername) return static_cast<int>(s_roleFromHost.value_or(PlayerRole::PLAYER));
        return static_cast<int>(Permissions::get().getRole(name));
    };
    // The admin commands reach the players only through a hosting endpoint.
    g_adminLinkHooks.hosting = [] { return Network::get().isHosting(); };
    g_adminLinkHooks.kick = [](uint32_t peer, const std::string& reason) { return Network::get().kickPeer(peer, reason); };
    g_adminLinkHooks.teleport = [](uint32_t peer, float x, float y, float z) {
        const Bytes out = encodeTeleport({x, y, z});
        return Network::get().sendToPeer(peer, out.data(), out.size(), true);
    };
    g_adminLinkHooks.roleChange = [](uint32_t peer, PlayerRole role) {
        const Bytes out = encodeRoleChange({static_cast<uint8_t>(role)});
        return Network::get().sendToPeer(peer, out.data(), out.size(), true);
    };
    g_adminLinkHooks.broadcastChat = [](const std::string& message) {
        sendChatLine(Network::get(), {CHAT_BROADCAST, "", "", message});
    };
    g_groupPermsHooks.changed = [] {
        Network& net = Network::get();
        if (net.isHosting()) sendCopy(net, 0);
    };
}
