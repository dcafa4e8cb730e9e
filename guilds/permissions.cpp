/*
 * Decides who may play under which name and with what role. A player's proof is hashed to a
 * digest, and keyRefusal checks it against the bound names and the waiting claims. checkProof then
 * binds a new name at once, while admitProof only records a claim that confirmClaims binds after a
 * waiting time. Roles belong to names and are copied into the online list at join. Roles and
 * bindings have a file each, and new bindings are saved as they are made.
 */
#include "guilds/permissions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/logger.h"
#include "core/player_name.h"
#include "core/sha256.h"
#include "core/text_lines.h"
#include "guilds/server_files.h"
#include "world/whole_file.h"

namespace {
// Far more than any number of names a server meets; a larger file is not ours.
constexpr size_t PERMISSIONS_MAX_BYTES = size_t(16) << 20;

// The order must match the values of PlayerRole, because both conversions use the position as the
// enum's number.
constexpr const char* ROLE_NAMES[] = {"BANNED", "PLAYER", "MEMBER", "MODERATOR", "ADMIN", "OWNER"};

// Case does not matter, so "admin" gives position 4; unknown text falls back to PLAYER.
PlayerRole roleFromText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < 6; ++i)
        if (text == ROLE_NAMES[i]) return static_cast<PlayerRole>(i);
    return PlayerRole::PLAYER;
}

// Accepts exactly 64 lowercase hex digits, the length of a SHA-256 digest; capitals are refused.
bool isHexDigest(std::string_view s) {
    if (s.size() != 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The names bound to one digest (a key may hold several names).
template <class F>
void forNamesOf(const std::unordered_map<std::string, std::string>& ids, const std::string& digest, F f) {
    // The map is keyed by name, so finding names by digest means walking all of it.
    for (const auto& [name, d] : ids)
        if (d == digest) f(name);
}
}  // namespace

const char* roleName(int role) { return role >= 0 && role <= 5 ? ROLE_NAMES[role] : "PLAYER"; }
const char* roleName(PlayerRole role) { return roleName(static_cast<int>(role)); }

// Only this digest is kept in the bindings and claims, not the proof itself.
std::string proofDigestHex(const IdentityProof& proof) {
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(proof.data()), proof.size()));
}

Permissions& Permissions::get() {
    static Permissions p;
    return p;
}

PlayerRole Permissions::getRole(const std::string& name) const {
    const auto it = roles.find(name);
    return it == roles.end() ? PlayerRole::PLAYER : it->second;
}

// Builds the object by hand, one name to a line. With no roles the result is still a valid, empty
// JSON object.
std::string Permissions::rolesText() const {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [name, role] : roles) {
        if (!first) out += ",\n";
        first = false;
        // The JSON library escapes the name; bytes that are not UTF-8 are
        // replaced rather than lose the whole file.
        out += "  " + nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               ": \"" + roleName(role) + "\"";
    }
    out += "\n}\n";
    return out;
}

// An error in making the folder is not reported on its own; the result is that of the write.
bool Permissions::save(const std::string& folder) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/roles.json";
    const std::string failure = "Permissions: cannot write " + path;
    return writeServerFile(path, rolesText(), failure.c_str());
}

bool Permissions::readRoles(std::string_view text, std::unordered_map<std::string, PlayerRole>& out,
                            std::string& why) {
    // Cleared first, so a failed read hands back an empty map together with the reason.
    out.clear();
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "not a JSON document";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // The parser keeps the later of two equal keys.
    for (const auto& [name, value] : doc.items()) {
        if (name.empty()) continue;
        // A value that is not a string keeps the name, with the plain PLAYER role.
        out[name] = value.is_string() ? roleFromText(value.get<std::string>()) : PlayerRole::PLAYER;
    }
    return true;
}

// A missing file leaves the current roles alone. A file that exists replaces them all, and with an
// empty map if it cannot be read or parsed.
void Permissions::load(const std::string& folder) {
    const std::string path = folder + "/roles.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text, why;
    bool tooLarge = false;
    std::unordered_map<std::string, PlayerRole> read;
    if (!readWholeFile(path, PERMISSIONS_MAX_BYTES, text, &tooLarge))
        why = tooLarge ? "larger than a roles file can be" : "cannot be read";
    else
        readRoles(text, read, why);
    if (!why.empty()) std::fprintf(stderr, "Permissions: %s: %s; no roles loaded\n", path.c_str(), why.c_str());
    roles = std::move(read);
    std::printf("Permissions: loaded %zu roles from %s\n", roles.size(), path.c_str());
    std::fflush(stdout);
}

std::string Permissions::identitiesText() const {
    // Sorted, so that the same bindings always give the same file.
    std::vector<std::pair<std::string, std::string>> sorted(identities.begin(), identities.end());
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const auto& [name, digest] : sorted) out += name + " " + digest + "\n";
    return out;
}

// Adds to the bindings already held; a later line for the same name wins. Returns how many lines
// were dropped, not counting empty ones.
size_t Permissions::readIdentities(std::string_view text) {
    size_t dropped = 0;
    std::string_view line;
    while (nextLine(text, line)) {
        if (line.empty()) continue;
        // Splits at the first space. A line without one gets an empty digest and is dropped, and
        // so is one with anything after the 64 digits.
        const size_t sp = line.find(' ');
        const std::string_view name = line.substr(0, sp);
        const std::string_view digest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
        if (!isValidPlayerName(name) || !isHexDigest(digest)) {
            ++dropped;
            continue;
        }
        identities[std::string(name)] = std::string(digest);
    }
    return dropped;
}

bool Permissions::saveIdentities(const std::string& folder) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return writeServerFile(folder + "/identities.dat", identitiesText());
}

void Permissions::loadIdentities(const std::string& folder) {
    const std::string path = folder + "/identities.dat";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text;
    bool tooLarge = false;
    // Unlike load, a failure here leaves the names already bound as they are.
    if (!readWholeFile(path, PERMISSIONS_MAX_BYTES, text, &tooLarge)) {
        std::fprintf(stderr, "Permissions: %s %s; no names bound\n", path.c_str(),
                     tooLarge ? "is larger than an identities file can be" : "cannot be read");
        return;
    }
    if (const size_t bad = readIdentities(text))
        std::fprintf(stderr, "Permissions: %zu unreadable lines in %s dropped\n", bad, path.c_str());
    std::printf("Permissions: loaded %zu names from %s\n", identities.size(), path.c_str());
    std::fflush(stdout);
}

// Returns an empty string when the key may use the name. It changes nothing, so checkProof and
// admitProof can both ask it before they write.
std::string Permissions::keyRefusal(const std::string& name, const std::string& digest) const {
    // A ban follows the key: if any name bound to this digest is banned, the key is refused under
    // every other name as well.
    bool bannedKey = false;
    forNamesOf(identities, digest, [&](const std::string& held) {
        if (getRole(held) == PlayerRole::BANNED) bannedKey = true;
    });
    if (bannedKey) return BANNED_REASON;
    const auto it = identities.find(name);
    if (it != identities.end()) return it->second == digest ? std::string() : NAME_TAKEN_BY_KEY;
    // An unbound name is held for the first key while its claim waits. The same key may come back
    // to it; another is turned away.
    for (const PendingClaim& c : pendingClaims)
        if (c.name == name && c.digest != digest) return NAME_TAKEN_BY_KEY;
    return {};
}

std::string Permissions::checkProof(const std::string& name, const std::optional<IdentityProof>& proof) {
    if (!proof) return NO_PROOF_REASON;
    const std::string digest = proofDigestHex(*proof);
    const std::string why = keyRefusal(name, digest);
    // Covers both a refusal and a name already bound to this key; in the second case the reason is
    // empty, which means accepted.
    if (!why.empty() || identities.count(name)) return why;
    identities[name] = digest;
    saveIdentities("saves");
    return {};
}

// An empty result means the player is admitted, not that the name is now theirs: a new name is
// bound only once its claim has lasted claimStaySeconds.
std::string Permissions::admitProof(const std::string& name, const std::optional<IdentityProof>& proof,
                                    uint32_t peerId, uint32_t address, double now) {
    if (!proof) return NO_PROOF_REASON;
    const std::string digest = proofDigestHex(*proof);
    const std::string why = keyRefusal(name, digest);
    if (!why.empty() || identities.count(name)) return why;
    // A peer has one waiting claim at most, so a new one takes the place of the old. A refused
    // attempt returns earlier and leaves the old claim standing.
    dropClaim(peerId);
    // Addresses whose hour has passed are forgotten as new ones come.
    if (claimTimes.size() >= 256)
        std::erase_if(claimTimes, [&](const auto& e) { return e.second.empty() || now - e.second.back() >= 3600.0; });
    // Creates the entry for a new address. Times an hour old or more are removed, so the limit
    // covers the last 3600 s rather than a clock hour.
    std::vector<double>& times = claimTimes[address];
    std::erase_if(times, [&](double t) { return now - t >= 3600.0; });
    // Over the limit the player still gets in, but no claim is recorded, so the name is not held
    // for that key.
    if (times.size() >= claimsPerAddressHour) {
        std::printf("Permissions: %s plays without a claim on the name (too many new names from one address)\n",
                    name.c_str());
        std::fflush(stdout);
        return {};
    }
    times.push_back(now);
    pendingClaims.push_back({peerId, name, digest, now});
    // Binds the new claim at once if the waiting time is 0, along with any others that are due.
    confirmClaims(now);
    return {};
}

void Permissions::confirmClaims(double now) {
    bool bound = false;
    // The test binds names as it goes: false keeps a claim that is still too young, true removes
    // it. When two claims for one name are due, the first binds it and the second is just removed.
    std::erase_if(pendingClaims, [&](const PendingClaim& c) {
        if (now - c.since < claimStaySeconds) return false;
        if (!identities.count(c.name)) {
            identities[c.name] = c.digest;
            bound = true;
            std::printf("Permissions: name %s bound to its key\n", c.name.c_str());
            std::fflush(stdout);
        }
        return true;
    });
    // One save after the loop covers all names bound in this call.
    if (bound) saveIdentities("saves");
}

void Permissions::dropClaim(uint32_t peerId) {
    std::erase_if(pendingClaims, [&](const PendingClaim& c) { return c.peerId == peerId; });
}

// A second join of the same peer updates its name and role in place, so no peer is listed twice.
// The role is a copy taken now; a later change in roles reaches the entry only when it is set
// again.
void Permissions::join(uint32_t peerId, const std::string& name) {
    for (OnlinePlayer& p : online) {
        if (p.peerId != peerId) continue;
        p.name = name;
        p.role = getRole(name);
        return;
    }
    const PlayerRole role = getRole(name);
    online.push_back({peerId, name, role});
    Logger::getInstance().log("Permissions: " + name + " connected as " + roleName(role));
}

// Goes by the role stored in the online list, not by the roles map; a peer that is not listed is
// not banned.
bool Permissions::isBannedPeer(uint32_t peerId) const {
    for (const OnlinePlayer& p : online)
        if (p.peerId == peerId) return p.role == PlayerRole::BANNED;
    return false;
}

void Permissions::leave(uint32_t peerId) {
    const auto it = std::find_if(online.begin(), online.end(), [&](const OnlinePlayer& p) { return p.peerId == peerId; });
    if (it == online.end()) return;
    // Logged before the erase, which ends the entry that holds the name.
    Logger::getInstance().log("Permissions: " + it->name + " disconnected");
    online.erase(it);
}

std::string Permissions::onlineListText() const {
    if (online.empty()) return "  No players connected";
    std::string out;
    for (const OnlinePlayer& p : online) {
        // The line break goes before every entry but the first, so the text has none at its end.
        if (!out.empty()) out += "\n";
        out += "  " + p.name + " [" + roleName(p.role) + "]";
    }
    return out;
}
