#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// One member of a guild: a player or an NPC, by name.
struct GuildMember {
    std::string name;
    bool npc = false;
    int32_t rank = 0;  // 3 the founder, 0 an invited member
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
    int32_t housing = 20;
    int32_t wealth = 100;
    int32_t food = 50;
    int32_t populationCap = 10;
    float influence = 0.0f;

    bool hasMember(const std::string& name) const;
};

// The one registry of guilds, in founding and loading order; no guild is
// ever removed, so a pointer handed out stays good until the next founding.
// Main thread only.
class GuildManager {
public:
    static GuildManager& get();

    std::vector<Guild> guilds;

    // The first guild holding a member of that name (player or NPC), or null.
    Guild* findByMember(const std::string& name);
    Guild* findById(const std::string& id);
};
