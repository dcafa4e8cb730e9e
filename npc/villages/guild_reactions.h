#pragma once
#include <string>

#include <glm/glm.hpp>

struct GuildWar;
class GuildManager;
class NPCManager;
class World;

// The game's answers to guild events: a level-up or a war's end raises a
// captioned diorama by the village, and each shows its notice.

// A guild rose to `level`; `centre` is its village centre ((0, 0, 0): no
// village, and then nothing happens, not even the notice).
void onGuildLevelUp(const std::string& guildId, int level, glm::vec3 centre);
// A war changed: the notice in the phase's colour; a victory in gold, with
// a diorama by the winner's village.
void onGuildWarEvent(const GuildWar& war, const std::string& message);

// Puts an Exhibit Diorama with the caption on the ground of column (gx, gz)
// below gy: on the first free cell (Air, no record) above solid ground. The
// cell where it lands, or false when there is no room or the edit is refused.
bool raiseDiorama(World& world, int gx, int gy, int gz, const std::string& owner, const std::string& caption,
                  const std::string& actor, glm::ivec3* at = nullptr);

// Points the guild registry's two reaction slots at the answers above; once,
// at start-up (a world reset carries them over to the fresh registry).
void installGuildReactions(GuildManager& guilds);

// The guild-war step of the frame: advances the wars, spawning their guards
// among the NPCs.
class GuildWarStep {
public:
    void frame(GuildManager& guilds, NPCManager& npcs, float dt);
};
