#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "guilds/guild_war.h"
#include "guilds/trade_route.h"

// One member of a guild: a player or an NPC, by name.
struct GuildMember {
    std::string name;
    bool npc = false;
    int32_t rank = 0;  // 3 the founder, 0 an invited member; above 1 may invite
};

// A planned building of a guild village: its column, its floor level and
// its kind (0 house, 1 tavern, 2 market stall, 3 watch tower, 4 stable; any
// other value builds a house).
struct VillageSite {
    int32_t x = 0, y = 0, z = 0;
    int32_t type = 0;
    bool operator==(const VillageSite&) const = default;
};

// One guild with its colony figures. A founded guild and one read back from
// the guild file start from these same figures.
struct Guild {
    std::string id;  // the key of its guild blocks; compared byte for byte
    std::string name;
    std::string leader;
    glm::vec3 color{1.0f, 0.8f, 0.0f};
    std::vector<GuildMember> members;  // joining order
    std::string notes;
    int32_t level = 1;
    int32_t xp = 0;
    int32_t population = 5;
    int32_t housing = 20;  // follows the population cap each time it grows
    int32_t wealth = 100;
    int32_t food = 50;
    int32_t populationCap = 10;
    float influence = 0.0f;
    // Nothing in the game sets these four yet; the colony step and the
    // summary already read them.
    bool empire = false;       // the empire title: a summary suffix and a chance of influence
    bool meddling = false;     // meddles in the guild at meddleTarget
    int32_t meddleTarget = -1;  // index into GuildManager::guilds, -1 none
    int32_t foodOwed = 0;       // food taken at the next colony step
    bool warPressure = false;  // behind in an active war
    float colonyTimer = 0.0f;  // seconds toward the next colony step
    bool villageBuilt = false;
    glm::vec3 villageCenter{0.0f};  // (0, 0, 0): no village yet
    int32_t villageSize = 40;
    // The village's sites no builder has taken yet, in planning order; an
    // idle builder takes the front one. Not saved: a reloaded village plans
    // nothing more.
    std::vector<VillageSite> villageSites;

    bool hasMember(const std::string& name) const;
};

// Seconds between two colony steps of a guild.
inline constexpr float COLONY_STEP_SECONDS = 120.0f;
// The longest guild name, in bytes.
inline constexpr size_t GUILD_NAME_MAX = 24;
// The suffix of an empire's colony summary.
inline constexpr const char* EMPIRE_SUFFIX = " [BAGUETTE EMPIRE]";
// The guild file, inside the server folder.
inline constexpr const char* GUILD_FILE = "guilds.json";

// Makes one guard of a war's guild at a position with a rank (the frame's
// handler, or a test's recorder).
using SpawnGuards = std::function<void(const std::string& guildId, glm::vec3 position, int rank)>;

// The one registry of guilds, in founding and loading order; no guild is
// ever removed, so a pointer handed out stays good until the next founding.
// Main thread only.
// The game's own draws of the colony step: std::rand.
int guildRand();

class GuildManager {
public:
    static GuildManager& get();

    // Receives the war announcements (a copy of the war as it stands, and the
    // message); the villages' reaction, installed once at start-up (nothing
    // reacts before).
    std::function<void(const GuildWar& war, const std::string& message)> onWarEvent = [](const GuildWar&,
                                                                                         const std::string&) {};
    // Called by the colony step when a guild rises a level; the villages'
    // reaction, installed once at start-up (nothing reacts before).
    std::function<void(const std::string& guildId, int level, glm::vec3 villageCenter)> onGuildLevelUp =
        [](const std::string&, int, glm::vec3) {};
    // The guild the local player fights for; empty: neutral.
    std::string playerSide;
    std::vector<Guild> guilds;
    // Wars in declaration order; a finished one leaves a few seconds after it
    // ended. Routes, posts and wars are never saved: they last for the process.
    std::vector<GuildWar> wars;
    std::vector<TradeRoute> tradeRoutes;  // creation order, never removed
    std::vector<TradePost> tradePosts;    // registration order, one per block
    float tradeTimer = 0.0f;              // seconds toward the next trade period
    // Test seam: the colony step's random draws (growth, the empire bonus,
    // meddling); the game's own is guildRand (std::rand).
    std::function<int()> random = guildRand;

    // "" when the guild was founded, else why not: a name of 1..24 bytes
    // without the characters the guild files cannot carry, a leader in no
    // guild yet, a name no guild has.
    std::string createGuild(const std::string& leader, const std::string& name, glm::vec3 color);
    // "" when the invitee joined; "Guild not found", "Need officer rank to
    // invite" or "Already a member". Raises the invitee's reputation by 20.
    std::string invite(const std::string& guildId, const std::string& inviter, const std::string& invitee,
                       bool npc = true, int rank = 0);

    // The first guild holding a member of that name (player or NPC), or null.
    Guild* findByMember(const std::string& name);
    // The same for the local player.
    Guild* findByMember();
    Guild* findById(const std::string& id);

    // One line of a guild's colony figures, at most 255 characters, or
    // "Guild not found.".
    std::string colonySummary(const std::string& id) const;

    // Advances every guild's colony clock; a guild whose clock passes 120 s
    // takes one colony step (at most one per call). Trade routes are not
    // advanced here: the frame advances them once.
    void tickColony(float dt);

    // ---- Wars ----
    // "" when the war was declared, else why not (one's own guild, an unknown
    // attacker, then an unknown defender, or an active war between the two in
    // either direction).
    std::string declareWar(const std::string& attackerId, const std::string& defenderId);
    // A guard of `guardGuildId` fell to a player fighting for `killerGuildId`:
    // every active war between the two moves one point toward the killer's
    // side. The war itself ends at the next tickWars.
    void onGuardKilled(const std::string& guardGuildId, const std::string& killerGuildId);
    // Advances every active war: its end at 10 points, its phase, the pressure
    // on the guild behind every 30 s and the guard waves through
    // `spawnGuards`; then takes away the wars that ended 5 s ago or more.
    void tickWars(float dt, const SpawnGuards& spawnGuards);

    // ---- Trade ----
    // "" when the route supplier -> receiver was created, else why not.
    std::string addTradeAgreement(const std::string& supplierId, const std::string& receiverId, int foodPerDay,
                                  int coinPerDay);
    // "" when the route supplier -> receiver is now blockaded for `duration`
    // seconds, else why not (no such route, or blockaded already).
    std::string blockadeRoute(const std::string& supplierId, const std::string& receiverId,
                              const std::string& blockader, float duration);
    // Ends the blockade of the route supplier -> receiver, if it has one.
    void liftBlockade(const std::string& supplierId, const std::string& receiverId);
    // Adds dt to the trade clock; when it passes 120 s runs one trade period
    // (at most one per call) and adds that period's blockade tax to `coins`.
    void tickTradeRoutes(float dt, int& coins);
    // The block at `pos` becomes the guild's Trade Post (a post there before
    // is replaced and the new one goes to the end of the list).
    void registerTradePost(const std::string& guildId, glm::ivec3 pos);
    // Forgets the Trade Post at `pos`; nothing happens when there is none.
    void removeTradePost(glm::ivec3 pos);
    // The post at `pos`, or null.
    const TradePost* tradePostAt(glm::ivec3 pos) const;

    // ---- The guild file ----
    // The file's text: one guild a line with its id, name, leader, level, xp
    // and members; every name a JSON string.
    std::string fileText() const;
    // Appends the guilds of a guild file's text, skipping those whose id is
    // held already. False, with nothing added, when the text is not a JSON
    // array.
    bool readFile(std::string_view text);
    // Writes dir + "/guilds.json" whole, through the server files' rules:
    // false, and nothing written, in a process that does not hold them.
    bool save(const std::string& dir) const;
    // Reads dir + "/guilds.json" (hosting only). A missing file adds nothing;
    // one that is too large or not a guild array adds nothing and says why on
    // standard error.
    void load(const std::string& dir);
    // Saves to "saves" when this process holds the server files; the founding
    // callers run it after a guild is founded or gains an NPC member. In a
    // run that does not hold them the guild stays in memory for the run.
    bool saveIfHeld() const;

private:
    int draw();
    void colonyStep(size_t index);
    void meddle(Guild& g);
};

// Why a guild name cannot be used, or "" for a good one. Founding checks it.
std::string guildNameProblem(const std::string& name);
