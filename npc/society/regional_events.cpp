// Regional events: every minute or so the ground under the player picks an
// event that changes the land nearby, brings creatures in or moves the mood,
// memories and temper of the villagers around; staying in one region
// alternates its event with a culture shift.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/block_cell.h"
#include "edit/world_edit.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "world/world.h"

namespace {

constexpr int REGION_REPEAT = 8;

const std::array<uint8_t, 6> TRAITS = {1, 2, 3, 4, 5, 6};
const std::array<const char*, 6> REGIONAL_TRAIT_NAMES = {"jovial", "grumpy", "timid", "brave", "suspicious", "scholarly"};
const std::array<const char*, 5> DRIFT_LINES = {
    "Something feels different about this place...", "I see the world anew today.",
    "Change is in the air, can you feel it?", "The land speaks to those who listen.", "My outlook on life has shifted."};
const std::array<MobKind, 3> MESA_MOBS = {MobKind::Scorpion, MobKind::Dingo, MobKind::Goat};

constexpr uint8_t MOOD_HAPPY = 1, MOOD_FEARFUL = 2, MOOD_GRIEVING = 4;

void regionalEmote(NPC& n, int kind, float seconds) {
    n.emote = kind;
    n.emoteTimer = seconds;
}
void mood(NPC& n, uint8_t kind, float seconds) {
    n.mood = kind;
    n.moodTimer = seconds;
}

// Only a change nobody objects to: the shared edit routine with no actor
// refuses cells in build regions, claimed cells and blocks with records.
bool edit(World& world, glm::ivec3 cell, BlockType block) {
    EditRequest req;
    return applyEdits(world, req, {CellEdit{cell, block}})[0] == EditVerdict::Accepted;
}

// Grass at the generated surface height of the columns around the player
// turns to `to`, at most `limit` of them, from the corner (-r, -r) along z
// first. A column the player has built over no longer holds Grass there and
// is left alone; so is one whose chunk is not loaded.
void columnScan(World& world, const glm::vec3& p, int r, int limit, BlockType to) {
    const int px = static_cast<int>(p.x), pz = static_cast<int>(p.z);
    int changed = 0;
    for (int dx = -r; dx <= r; ++dx)
        for (int dz = -r; dz <= r; ++dz) {
            const int x = px + dx, z = pz + dz;
            int h = 0;
            world.sampleSurfaceFast(x, z, &h);
            if (h <= 0 || !world.isColumnLoaded(x, z)) continue;
            if (world.getBlock(x, h, z) != B_GRASS) continue;
            if (edit(world, {x, h, z}, to) && ++changed >= limit) return;
        }
}

// Lava wells up into the air cell over the generated surface near the
// player; the world's own write gives it its level and starts it flowing.
void lavaSeep(World& world, const glm::vec3& p) {
    const int x = static_cast<int>(p.x) + static_cast<int>((frand01() - 0.5f) * 10.0f);
    const int z = static_cast<int>(p.z) + static_cast<int>((frand01() - 0.5f) * 10.0f);
    int h = 0;
    world.sampleSurfaceFast(x, z, &h);
    if (h <= 1 || h + 1 > 255) return;
    const int y = h + 1;
    if (!world.isColumnLoaded(x, z) || world.getBlock(x, y, z) != B_AIR) return;
    edit(world, {x, y, z}, B_LAVA);
}

void mesaMigration(NPCManager& m, const glm::vec3& p) {
    const int n = npcRand() % 2;
    for (int i = 0; i <= n; ++i) {
        const float a = 6.283f * frand01();
        const float d = 20.0f + 15.0f * frand01();
        const MobKind kind = MESA_MOBS[static_cast<size_t>(npcRand() % 3)];
        const float r = 0.75f + 0.2f * frand01();
        const float g = 0.45f + 0.2f * frand01();
        const float b = 0.25f + 0.2f * frand01();
        m.spawnMob(glm::vec3(p.x + d * std::cos(a), p.y, p.z + d * std::sin(a)), kind, r, g, b);
    }
}

void cultureShift(NPCManager& m, const std::vector<NpcId>& villagers, NPCManager::MutationEvent& ev) {
    ev.r = 0.8f;
    ev.g = 0.7f;
    ev.b = 1.0f;
    if (villagers.empty()) {
        ev.message = "The culture of this land quietly shifts with the wind...";
        return;
    }
    NPC& v = *m.find(villagers[static_cast<size_t>(npcRand()) % villagers.size()]);
    const size_t i = static_cast<size_t>(npcRand() % 6);
    v.trait = TRAITS[i];
    v.addMemory("Experienced a sudden cultural awakening");
    v.speechLine = DRIFT_LINES[static_cast<size_t>(npcRand() % 5)];
    v.speechTimer = 5.5f;
    ev.message = (v.name.empty() ? std::string("A local") : v.name) + " has become " + REGIONAL_TRAIT_NAMES[i] +
                 " \u2014 the culture shifts...";
}

}  // namespace

int regionOfSurface(BlockType surface) {
    switch (surface) {
        case B_SAND:
        case B_SANDSTONE: return 1;
        case B_SNOW:
        case B_TUNDRA_GRASS:
        case B_ICE: return 2;
        case B_SWAMP_MUD: return 3;
        case B_JUNGLE_GRASS: return 4;
        case B_VOLCANIC_ROCK: return 5;
        case B_RED_SAND:
        case B_RED_SANDSTONE:
        case B_MARBLE_RED:
        case B_ALABASTER: return 6;
        case B_TROPICAL_SAND: return 7;
        default: return 0;
    }
}

void NPCManager::tickMutations(float dt, World& world, const glm::vec3& playerPos) {
    mutationTimer -= dt;
    if (mutationTimer > 0.0f) return;
    mutationTimer = 60.0f + 30.0f * frand01();
    if (npcs.empty()) return;

    // The column under the player's feet: floor, so that below zero it is
    // the one the player stands in.
    const int here = regionOfSurface(world.sampleSurfaceFast(blockCell(playerPos.x), blockCell(playerPos.z)));
    const int event = here == region ? REGION_REPEAT : here;
    region = event;

    // Ids, not references: the mesa's arrivals may move the list.
    std::vector<NpcId> villagers;
    for (const NPC& n : npcs)
        if (n.kind == MobKind::Human && !n.dead && glm::length(n.pos - playerPos) <= 80.0f) villagers.push_back(n.id);
    auto each = [this, &villagers](auto&& f) {
        for (const NpcId id : villagers)
            if (NPC* n = find(id)) f(*n);
    };

    MutationEvent ev;
    ev.r = 0.7f;
    ev.g = 0.9f;
    ev.b = 0.5f;
    ev.position = playerPos;
    auto colour = [&ev](float r, float g, float b) {
        ev.r = r;
        ev.g = g;
        ev.b = b;
    };
    switch (event) {
        case 1:
            columnScan(world, playerPos, 8, 12, B_SAND);
            each([](NPC& n) {
                regionalEmote(n, 6, 3.0f);
                mood(n, MOOD_FEARFUL, 45.0f);
            });
            ev.message = "A desert wind sweeps through, burying the earth in sand...";
            colour(0.95f, 0.8f, 0.35f);
            break;
        case 2:
            columnScan(world, playerPos, 10, 15, B_TUNDRA_GRASS);
            each([](NPC& n) {
                regionalEmote(n, 6, 3.0f);
                mood(n, MOOD_FEARFUL, 30.0f);
                n.lanternLit = true;
            });
            ev.message = "A cold front descends \u2014 frost creeps across the land...";
            colour(0.6f, 0.85f, 1.0f);
            break;
        case 3:
            each([](NPC& n) {
                if (frand01() < 0.4f) {
                    regionalEmote(n, 3, 4.0f);
                    mood(n, MOOD_GRIEVING, 60.0f);
                } else {
                    regionalEmote(n, 6, 3.0f);
                    mood(n, MOOD_FEARFUL, 50.0f);
                }
                n.addMemory("Witnessed a miasma sweep through the swamp");
            });
            ev.message = "A miasma rolls through the swamp. The locals speak in hushed tones...";
            colour(0.5f, 0.85f, 0.55f);
            break;
        case 4: {
            int scholars = 0;
            each([&scholars](NPC& n) {
                // A draw for every villager, also once three have changed.
                if (frand01() < 0.35f && scholars < 3) {
                    ++scholars;
                    n.trait = 6;
                    mood(n, MOOD_HAPPY, 90.0f);
                    regionalEmote(n, 2, 3.0f);
                    n.addMemory("Inspired by the jungle's ancient knowledge");
                }
            });
            ev.message = "The jungle stirs with ancient wisdom. Scholars emerge from the canopy...";
            colour(0.2f, 1.0f, 0.45f);
            break;
        }
        case 5:
            each([](NPC& n) {
                n.stagger = std::max(n.stagger, 1.2f);
                regionalEmote(n, 6, 3.0f);
                mood(n, MOOD_FEARFUL, 40.0f);
                n.addMemory("Survived a volcanic tremor");
            });
            lavaSeep(world, playerPos);
            ev.message = "The ground trembles! Molten rock seeps to the surface...";
            colour(1.0f, 0.45f, 0.1f);
            break;
        case 6:
            mesaMigration(*this, playerPos);
            each([](NPC& n) {
                if (frand01() < 0.5f) {
                    regionalEmote(n, 6, 3.0f);
                    mood(n, MOOD_FEARFUL, 35.0f);
                }
            });
            ev.message = "A creature migration sweeps across the mesa plateaus...";
            colour(0.9f, 0.6f, 0.25f);
            break;
        case 7:
            each([](NPC& n) {
                regionalEmote(n, 2, 3.0f);
                mood(n, MOOD_HAPPY, 120.0f);
                n.addMemory("Celebrated the great tide festival");
            });
            ev.message = "The tide brings good fortune! Coastal folk celebrate with song...";
            colour(0.95f, 0.9f, 0.3f);
            break;
        case 0:
            cultureShift(*this, villagers, ev);
            each([](NPC& n) {
                mood(n, MOOD_HAPPY, 90.0f);
                regionalEmote(n, 2, 3.0f);
                n.coins += 10 + npcRand() % 20;
                n.addMemory("Experienced a period of great prosperity");
            });
            ev.message = "A golden age descends upon the plains \u2014 spirits are high!";
            colour(1.0f, 0.85f, 0.2f);
            break;
        default: cultureShift(*this, villagers, ev); break;
    }
    onMutation(ev);
}

// A joined game's NPCs and land are the host's: no events of its own.
void runRegionalEvents(NPCManager& m, float dt, World& world, const glm::vec3& playerPos) {
    if (!Network::get().isJoined()) m.tickMutations(dt, world, playerPos);
}
