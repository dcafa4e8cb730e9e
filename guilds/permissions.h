#pragma once
// Who may do what among the players of a multiplayer game: every name's role
// (the roles file), which key holds each name (the identities file), and the
// host's list of the players connected to it. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Rank order, lowest first; the values travel in the role-change packet.
enum class PlayerRole : uint8_t { BANNED = 0, PLAYER = 1, MEMBER = 2, MODERATOR = 3, ADMIN = 4, OWNER = 5 };

// "BANNED" .. "OWNER"; any value outside the six is a PLAYER.
const char* roleName(PlayerRole role);
const char* roleName(int role);

// The size of the proof a joining player's hello carries.
constexpr size_t IDENTITY_PROOF_BYTES = 32;
using IdentityProof = std::array<uint8_t, IDENTITY_PROOF_BYTES>;

// Why a join is refused.
inline constexpr const char* NAME_TAKEN_BY_KEY = "This name belongs to another player";
inline constexpr const char* BANNED_REASON = "You are banned from this server";
inline constexpr const char* NO_PROOF_REASON = "Your game sent no identity proof";

// The refusal of a command to an actor below MODERATOR (the console's own text).
inline constexpr const char* ADMIN_DENIED = "Permission denied.";

// Who runs an admin command: the player who typed it, or the hosting game's
// own console, which acts as the server and stands above every role.
struct AdminActor {
    std::string name;
    PlayerRole role = PlayerRole::PLAYER;
    bool isServer = false;

    static AdminActor server(std::string name);
    static AdminActor player(std::string name, PlayerRole role);
    // The rank compared with targets and granted roles: the server one above OWNER.
    int rank() const { return isServer ? static_cast<int>(PlayerRole::OWNER) + 1 : static_cast<int>(role); }
    bool mayModerate() const;
};

class Permissions {
public:
    struct OnlinePlayer {
        uint32_t peerId = 0;  // the id the host gave the peer at its connect event
        std::string name;
        PlayerRole role = PlayerRole::PLAYER;  // copied at joining; listings and the ban test read it
    };

    static Permissions& get();

    // In order of joining; only a hosting game fills it, and never with itself.
    std::vector<OnlinePlayer> online;
    // Names compared exactly (case-sensitive).
    std::unordered_map<std::string, PlayerRole> roles;
    // Name -> SHA-256 (hex) of the proof the name was first joined with.
    std::unordered_map<std::string, std::string> identities;

    PlayerRole getRole(const std::string& name) const;

    // folder + "/roles.json", written whole through writeServerFile (so only
    // by a game that holds the server files).
    bool save(const std::string& folder) const;
    // Replaces `roles` from folder + "/roles.json" when the file is there;
    // prints the count line. A missing file changes nothing and says nothing.
    void load(const std::string& folder);
    // The file's text, and its reader: false (with the reason) when the text
    // is not a JSON object, and then `out` is empty.
    std::string rolesText() const;
    static bool readRoles(std::string_view text, std::unordered_map<std::string, PlayerRole>& out,
                          std::string& why);

    // folder + "/identities.dat": one "name hex" line per name.
    bool saveIdentities(const std::string& folder) const;
    void loadIdentities(const std::string& folder);
    std::string identitiesText() const;
    // Adds what the text holds; returns the number of lines dropped as unreadable.
    size_t readIdentities(std::string_view text);

    // The host's check of a joining player's proof: empty when the proof may
    // hold the name (the first join of a name binds it, and is saved at once),
    // otherwise the kick's reason. A key bound to a banned name stays banned
    // under every other name.
    std::string checkProof(const std::string& name, const std::optional<IdentityProof>& proof);

    // The host's check at a join, by checkProof's rules, except that a new
    // name is bound to its key only once its player has stayed
    // claimStaySeconds (then saved); until then the claim holds for that
    // player's visit alone and is forgotten when it leaves earlier. One
    // address makes at most CLAIMS_PER_ADDRESS_HOUR new claims in any hour;
    // past that a newcomer plays without one. `now` in seconds.
    static constexpr double CLAIM_STAY_SECONDS = 60.0;
    static constexpr size_t CLAIMS_PER_ADDRESS_HOUR = 5;
    double claimStaySeconds = CLAIM_STAY_SECONDS;
    size_t claimsPerAddressHour = CLAIMS_PER_ADDRESS_HOUR;
    std::string admitProof(const std::string& name, const std::optional<IdentityProof>& proof, uint32_t peerId,
                           uint32_t address, double now);
    // Binds and saves the claims whose players have stayed long enough.
    void confirmClaims(double now);
    // The player of that peer left: its claim, if still pending, is forgotten.
    void dropClaim(uint32_t peerId);
    struct PendingClaim {
        uint32_t peerId = 0;
        std::string name, digest;
        double since = 0.0;
    };
    std::vector<PendingClaim> pendingClaims;
    // When each address made its new claims within the last hour.
    std::unordered_map<uint32_t, std::vector<double>> claimTimes;
    // The online list's operations, run by the host's join and leave handling.
    void join(uint32_t peerId, const std::string& name);
    bool isBannedPeer(uint32_t peerId) const;
    void leave(uint32_t peerId);
    // The console's listing: "  name [ROLE]" a line, or "  No players connected".
    std::string onlineListText() const;

    // The admin commands (guilds/admin_commands.cpp). Each returns the
    // console's answer. A refusal ("Permission denied: bob is ADMIN") changes
    // nothing and sends nothing; packets go only through a hosting game's
    // g_adminLinkHooks (guilds/admin_link.h). Roles are saved at once.
    std::string cmdTp(const AdminActor& actor, const std::string& name, float x, float y, float z);
    std::string cmdKick(const AdminActor& actor, const std::string& name, const std::string& reason);
    std::string cmdBan(const AdminActor& actor, const std::string& name);
    std::string cmdUnban(const AdminActor& actor, const std::string& name);
    std::string cmdPromote(const AdminActor& actor, const std::string& name, const std::string& roleText);
    std::string cmdBroadcast(const AdminActor& actor, const std::string& message);

    // The first online entry with exactly this name; null when none.
    OnlinePlayer* findOnline(const std::string& name);

private:
    // The refusal of this key for this name ("" when none): a banned key,
    // the name bound or pending for another key.
    std::string keyRefusal(const std::string& name, const std::string& digest) const;
    // Empty when actor may act on name's current role, else the answer.
    std::string refusal(const AdminActor& actor, const std::string& name) const;
    void setRole(const std::string& name, PlayerRole role);
    std::string kickFound(const std::string& name, const std::string& reason);
};

// SHA-256 of a proof as 64 lower-case hexadecimal digits, as the identities file keeps it.
std::string proofDigestHex(const IdentityProof& proof);
