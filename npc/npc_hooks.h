#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/npc_types.h"

struct NPC;

// What a spawn or a death tells the mods: the NPC's id (a death names none:
// the mods hear index -1), where it stood, its kind and its health (0 for both).
struct NpcNotice {
    enum Kind : uint8_t { Spawned, Killed };
    Kind what = Spawned;
    NpcId id = NO_NPC;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int kind = 0;
    float hp = 0.0f, maxHp = 0.0f;
    // The NPC's list index when the notice is delivered (the mods' NPC
    // functions take indices); -1 for a death or an NPC already gone.
    int32_t index = -1;
};

// Seams to subsystems that build on the NPC model; each is set once by the
// code that owns the rule, and an empty slot is skipped.
struct NpcHooks {
    // Every loaded mod's spawn and death hook.
    std::function<void(const NpcNotice&)> modSpawned = [](const NpcNotice&) {},
                                          modKilled = [](const NpcNotice&) {};
    // The mod script events ("npcSpawn", "npcDeath") with their variables.
    std::function<void(const std::string& event, const std::unordered_map<std::string, std::string>& vars)>
        scriptEvent = [](auto&&...) {};
    // Whether the script event has a subscriber: the variables are built
    // only then. Until the scripts say, always built.
    std::function<bool(const std::string& event)> scriptEventWanted = [](const std::string&) { return true; };
    // Where the remote player with this id (1 and up) stands; false while
    // that player is not known (nobody is, until the network fills it).
    // Companions of other players follow it.
    std::function<bool(int32_t player, glm::vec3& pos)> remotePlayerPos = [](auto&&...) { return false; };
};
extern NpcHooks g_npcHooks;
