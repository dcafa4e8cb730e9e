#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// One member of a guild: a player or an NPC, by name.
struct GuildMember {
    std::string name;
    bool npc = false;
    int32_t rank = 0;  // 3 the founder, 0 an invited member; above 1 may invite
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

    bool hasMember(const std::string& name) const;
};

// Seconds between two colony steps of a guild.
inline constexpr float COLONY_STEP_SECONDS = 120.0f;
// The longest guild name, in bytes.
inline constexpr size_t GUILD_NAME_MAX = 24;
// The suffix of an empire's colony summary.
inline constexpr const char* EMPIRE_SUFFIX = " [BAGUETTE EMPIRE]";

// The one registry of guilds, in founding and loading order; no guild is
// ever removed, so a pointer handed out stays good until the next founding.
// Main thread only.
class GuildManager {
public:
    static GuildManager& get();

    // Called by the colony step when a guild rises a level; empty until the
    // game installs it.
    std::function<void(const std::string& guildId, int level, glm::vec3 villageCenter)> onGuildLevelUp;
    // The guild the local player fights for; empty: neutral.
    std::string playerSide;
    std::vector<Guild> guilds;
    // The colony step's random draws (growth, the empire bonus, meddling).
    // std::rand when empty; a test fixes the draws here.
    std::function<int()> random;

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
    // takes one colony step (at most one per call).
    void tickColony(float dt);

private:
    int draw();
    void colonyStep(size_t index);
    void meddle(Guild& g);
};

// Why a guild name cannot be used, or "" for a good one. Founding checks it.
std::string guildNameProblem(const std::string& name);
