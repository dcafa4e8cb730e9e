#pragma once
#include <string>
#include <vector>

#include "core/npc_types.h"

class GuildManager;
class NPCManager;
class World;
struct Guild;

// Founding guild villages. A guild of three members or more gets a village
// around one of its idle human members: the land is levelled into a plateau,
// the plaza, well and monument go up, the streets are laid, the building
// sites queued for the guild's builders and six role NPCs placed. The work
// is spread over frames so founding never stalls the game, and every block
// is changed in the name of the guild's leader through the edit routine: a
// column holding a cell the leader may not change, or a block with a record
// of its own, is left as it stands.
class VillageFounder {
public:
    // The check (every 60 s): starts a founding for every guild that
    // qualifies and marks it founded at once. Returns how many started.
    int checkGuilds(GuildManager& guilds, NPCManager& npcs, World& world);
    // Every frame: advances the foundings in progress until the frame's
    // budget would be spent by the next piece (always at least one piece of
    // work).
    void work(NPCManager& npcs, World& world);
    bool busy() const { return !jobs.empty(); }
    // Milliseconds of village work a frame may take.
    double budgetMs = 4.0;
    // What the next piece of work is expected to take: the longest recent
    // step, fading so that one slow step does not slow founding for long.
    double stepEstimateMs = 0.0;

    struct Job {
        std::string guildId;
        std::string leader;
        NpcId founder = NO_NPC;
        int cx = 0, cz = 0, radius = 0, plateau = 0;
        int stage = 0;        // 0 levelling, 1 streets and paths, 2 plaza and monument, 3 sites and people
        size_t nextTile = 0;  // of the levelling
    };
    std::vector<Job> jobs;

private:
    // One piece of a job; true when the job is done.
    bool step(Job& job, NPCManager& npcs, World& world);
    void levelTile(const Job& job, World& world, int tx, int tz);
    void finish(const Job& job, Guild& guild, NPCManager& npcs, World& world);
};

// The six role NPCs of a village around (cx, cz) at the plateau height:
// barkeep, bard, watchman, market vendor, stableman and the town bard.
// Returns their ids in that order (NO_NPC for any refused).
std::vector<NpcId> spawnVillageRoleNpcs(NPCManager& npcs, int cx, int cz, int radius, int plateau);
