// The six admin commands. Who may act on whom is decided here, before any
// change: the actor must stand above the target's current role (and above a
// role being granted), so no moderator can ban an owner or crown himself.
#include <cctype>
#include <cstdio>

#include "guilds/admin_link.h"
#include "guilds/permissions.h"

AdminLinkHooks g_adminLinkHooks;

namespace {
constexpr const char* ARROW = " \xE2\x86\x92 ";  // U+2192 between single spaces
constexpr const char* DEFAULT_KICK_REASON = "Kicked by admin";
constexpr const char* BAN_KICK_REASON = "You have been banned";

bool hosting() { return g_adminLinkHooks.hosting(); }

std::string notOnline(const std::string& name) { return "Player '" + name + "' not online"; }

std::string deniedFor(const std::string& name, PlayerRole role) {
    return "Permission denied: " + name + " is " + roleName(role);
}

// Works on its own copy of the text, so any letter case is accepted as long as roleName gives
// upper-case names. The loop ends at OWNER, so a role numbered above it would not be found.
std::optional<PlayerRole> parseRole(std::string text) {
    // toupper is undefined for negative values other than EOF, hence the cast for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i <= static_cast<int>(PlayerRole::OWNER); ++i)
        if (text == roleName(i)) return static_cast<PlayerRole>(i);
    return std::nullopt;
}
}  // namespace

AdminActor AdminActor::server(std::string name) {
    AdminActor a;
    a.name = std::move(name);
    a.role = PlayerRole::OWNER;
    a.isServer = true;
    return a;
}

AdminActor AdminActor::player(std::string name, PlayerRole role) {
    AdminActor a;
    a.name = std::move(name);
    a.role = role;
    return a;
}

// Compares numbers, so the order of the PlayerRole values decides who may moderate.
bool AdminActor::mayModerate() const { return rank() >= static_cast<int>(PlayerRole::MODERATOR); }

// Exact, case-sensitive match. The pointer leads into the online list, so do not keep it across a
// change to that list.
Permissions::OnlinePlayer* Permissions::findOnline(const std::string& name) {
    for (OnlinePlayer& p : online)
        if (p.name == name) return &p;
    return nullptr;
}

// The shared gate of the commands that name a target: an empty string means allowed, anything else
// is the reply to hand back. Callers run it before they change or send anything.
std::string Permissions::refusal(const AdminActor& actor, const std::string& name) const {
    if (!actor.mayModerate()) return ADMIN_DENIED;
    const PlayerRole target = getRole(name);
    // Equal ranks are refused too, so two moderators cannot act on each other.
    if (actor.rank() <= static_cast<int>(target)) return deniedFor(name, target);
    return {};
}

// Updates the stored role and, for a connected player, the copy in the online entry, so the two
// agree. An offline name gets just the stored role. Checks no permission itself; the commands do
// that first.
void Permissions::setRole(const std::string& name, PlayerRole role) {
    roles[name] = role;
    if (OnlinePlayer* p = findOnline(name)) p->role = role;
    save("saves");
}

std::string Permissions::cmdTp(const AdminActor& actor, const std::string& name, float x, float y, float z) {
    if (std::string why = refusal(actor, name); !why.empty()) return why;
    const OnlinePlayer* p = findOnline(name);
    // Only a packet that reached the player moves anyone.
    if (!p || !hosting() || !g_adminLinkHooks.teleport(p->peerId, x, y, z))
        return notOnline(name);
    char out[64];
    std::snprintf(out, sizeof out, "Teleported %s to %.1f,%.1f,%.1f", name.c_str(), x, y, z);
    return out;
}

// Shared by cmdKick and cmdBan, and checks no permission, so refusal must have passed before. The
// kick slot has no default and calling an empty std::function throws, hence the test before the
// call.
std::string Permissions::kickFound(const std::string& name, const std::string& reason) {
    const OnlinePlayer* p = findOnline(name);
    // The default goes to the player but not into the reply: an empty reason sends "Kicked by
    // admin" and answers "Kicked Bob".
    const std::string sent = reason.empty() ? DEFAULT_KICK_REASON : reason;
    // The entry stays until the disconnect event: the leave step removes it,
    // so a kicked player is never connected without one.
    if (!p || !hosting() || !g_adminLinkHooks.kick || !g_adminLinkHooks.kick(p->peerId, sent)) return notOnline(name);
    return reason.empty() ? "Kicked " + name : "Kicked " + name + ": " + reason;
}

std::string Permissions::cmdKick(const AdminActor& actor, const std::string& name, const std::string& reason) {
    if (std::string why = refusal(actor, name); !why.empty()) return why;
    return kickFound(name, reason);
}

std::string Permissions::cmdBan(const AdminActor& actor, const std::string& name) {
    if (std::string why = refusal(actor, name); !why.empty()) return why;
    // The role is stored before the kick, so the ban holds even when nobody is connected: the
    // reply for an offline Bob reads "Banned Bob | Player 'Bob' not online".
    setRole(name, PlayerRole::BANNED);
    return "Banned " + name + " | " + kickFound(name, BAN_KICK_REASON);
}

std::string Permissions::cmdUnban(const AdminActor& actor, const std::string& name) {
    if (std::string why = refusal(actor, name); !why.empty()) return why;
    // Without this test setRole would add an entry for a mistyped name, since roles[name] creates
    // missing keys.
    if (roles.find(name) == roles.end()) return "'" + name + "' not found in roles";
    setRole(name, PlayerRole::PLAYER);
    return "Unbanned " + name;
}

std::string Permissions::cmdPromote(const AdminActor& actor, const std::string& name, const std::string& roleText) {
    const std::optional<PlayerRole> role = parseRole(roleText);
    if (!role) return "Unknown role '" + roleText + "'. Use: player/member/moderator/admin/owner/banned";
    if (std::string why = refusal(actor, name); !why.empty()) return why;
    // Strictly above again: granting a role equal to the actor's own rank is refused.
    if (actor.rank() <= static_cast<int>(*role)) return std::string("Permission denied: cannot grant ") + roleName(*role);
    // A ban by any road also closes the connection.
    if (*role == PlayerRole::BANNED) return cmdBan(actor, name);
    setRole(name, *role);
    // The role is already stored here, so a packet that fails to go out changes neither the role
    // nor the reply.
    if (const OnlinePlayer* p = findOnline(name); p && hosting() && g_adminLinkHooks.roleChange)
        g_adminLinkHooks.roleChange(p->peerId, *role);
    return "Set " + name + ARROW + roleName(*role);
}

std::string Permissions::cmdBroadcast(const AdminActor& actor, const std::string& message) {
    // No single target here, so the moderator check stands alone instead of refusal.
    if (!actor.mayModerate()) return ADMIN_DENIED;
    if (hosting() && g_adminLinkHooks.broadcastChat) g_adminLinkHooks.broadcastChat(message);
    return "Broadcast: " + message;
}
