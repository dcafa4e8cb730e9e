// BUILD COLONY: a plank pad under the NPC, the NPC made founder, two settlers.
#include <cmath>
#include <vector>

#include "core/game_globals.h"
#include "core/notices.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "npc/npc_services.h"
#include "ui/panels/npc_menu_actions.h"
#include "world/world.h"

namespace {

// Ground and the plants on it: what a pad may cover. Anything else (a
// floor, a chest, a station, a wall) is someone's work and stays.
bool padMayCover(BlockType b) {
    switch (b) {
        case B_AIR: case B_STONE: case B_DIRT: case B_GRASS: case B_SAND: case B_FLOWER_RED:
        case B_FLOWER_YELLOW: case B_TALL_GRASS: case B_RED_SAND: case B_SANDSTONE: case B_SNOW:
        case B_TUNDRA_GRASS: case B_TUNDRA_ROCK: case B_TROPICAL_SAND: case B_RED_SANDSTONE: case B_OCEAN_MUD:
        case B_GRAVEL: case B_CANYON_ROCK: case B_MOUNTAIN_ROCK: case B_MOUNTAIN_SNOW: case B_VOLCANIC_ROCK:
        case B_RIVER_STONES: case B_SWAMP_MUD: case B_SKYLAND_STONE: case B_SKYLAND_GRASS: case B_JUNGLE_GRASS:
        case B_TROPICAL_GRASS:
            return true;
        default:
            return b >= B_BUSH && b <= B_MOSS_PATCH && b != B_BAMBOO;  // bushes, ferns, flowers, mushrooms, moss
    }
}

void dressSettler(NpcId id, int role, glm::vec3 home) {
    NPC* s = g_npcs->find(id);
    if (!s) return;
    s->role = static_cast<NPCRole>(role);
    s->colonist = true;
    s->persistent = true;
    s->home = home;
    s->hasHome = true;
    s->dialogueLines = {"Glad to be part of the new settlement!"};
}

}  // namespace

void npcBuildColony(NpcId id) {
    if (!g_world || !g_npcs) return;
    NPC* n = g_npcs->find(id);
    if (!n) return;
    const int x = static_cast<int>(std::floor(n->pos.x));
    const int z = static_cast<int>(std::floor(n->pos.z));
    int y = 0;
    g_world->getSurfaceBlock(x, z, &y);
    if (y <= 0) y = static_cast<int>(std::floor(n->pos.y));

    // The pad is laid as the local player would lay it: protection, records
    // and the other players' copies all go through the edit road.
    std::vector<CellEdit> pad;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) {
            const glm::ivec3 cell(x + dx, y, z + dz);
            if (!padMayCover(g_world->getBlock(cell.x, cell.y, cell.z))) continue;
            pad.push_back(CellEdit{cell, B_OAK_PLANKS});
        }
    EditRequest req;
    req.actor = g_localUsername;
    req.playerActs = true;
    req.ownClick = true;
    req.checkBodies = false;  // the pad lies under the founder's feet
    applyEdits(*g_world, req, pad);

    n->role = 5;
    n->colonist = true;
    n->persistent = true;
    n->home = n->pos;
    n->hasHome = true;
    n->name = "Colony Founder";
    n->dialogueLines = {"I'll start building here. More settlers will come!"};
    n->mood = 1;
    n->moodTimer = 60.0f;
    n->emote = 2;
    n->emoteTimer = 3.0f;
    n->addMemory("Founded a colony at this location");
    const glm::vec3 home = n->home;
    const float height = n->pos.y;

    // Spawning may move the list: the founder is not touched after this.
    const int roles[2] = {3, 6};
    for (int role : roles) {
        const float angle = static_cast<float>(interactRand() % 628) * 0.01f;
        const glm::vec3 at(home.x + 4.0f * std::cos(angle), height, home.z + 4.0f * std::sin(angle));
        float tint[3];
        for (float& c : tint) c = 0.55f + static_cast<float>(interactRand() % 45) * 0.01f;
        const NpcId settler = spawnCreatureOfKind(at, static_cast<int>(MobKind::Human), tint[0], tint[1], tint[2]);
        if (settler != NO_NPC) dressSettler(settler, role, home);
    }
    notifyFront("Colony founded! Settlers will begin arriving.", 4.0f, 0.4f, 1.0f, 0.5f);
    notifyFront("Build more structures to attract more colonists.", 4.0f, 0.7f, 0.9f, 0.5f);
}
