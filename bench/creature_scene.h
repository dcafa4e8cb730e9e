// The creature scenes of the benchmarks: the player's spot on a generated
// world (the first level meadow along a line from the origin) and a crowd of
// n creatures around it, mixed or peaceful, equally dense at every size.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace bench_scene {

// The working roles the scenes give villagers (npc/ numbers them): a Herder
// keeps near livestock, a Colony Farmer works the fields.
constexpr NPCRole HERDER_ROLE = 1, COLONY_FARMER_ROLE = 6;

// The top of the column at (x, z): the block above the surface.
inline float surface(World& world, float x, float z, BlockType* top = nullptr) {
    int y = 0;
    const BlockType b = world.getSurfaceBlock(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)), &y);
    if (top) *top = b;
    return static_cast<float>(y + 1);
}

// Streams the world around feet (stream() is one step of it) until the 7 x 7
// chunks around it are generated, or a minute has passed.
template <class Stream>
void waitForChunksAround(World& world, glm::vec3 feet, Stream stream) {
    const int pcx = static_cast<int>(std::floor(feet.x / 16.0f)), pcz = static_cast<int>(std::floor(feet.z / 16.0f));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        stream(feet);
        bool ready = true;
        for (int dx = -3; dx <= 3 && ready; ++dx)
            for (int dz = -3; dz <= 3 && ready; ++dz) {
                std::lock_guard<std::mutex> lk(world.chunkMutex);
                const Chunk* c = world.findChunkLocked(pcx + dx, pcz + dz);
                ready = c && c->genDone.load();
            }
        if (ready || std::chrono::steady_clock::now() > deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Streams the world around feet (stream() is one step of it, which must not
// advance the world's clock) until every chunk within the view distance less
// one has been generated and meshed, or a minute has passed. The first
// meshes of a fresh world otherwise keep the mesh workers busy through the
// first ticks a benchmark times, and only in whichever case a run starts
// with; the re-meshes the creatures' own edits cause still run, as in the game.
template <class Stream>
void waitForFirstMeshes(World& world, glm::vec3 feet, int viewChunks, Stream stream) {
    const int pcx = static_cast<int>(std::floor(feet.x / 16.0f)), pcz = static_cast<int>(std::floor(feet.z / 16.0f));
    const int reach = std::max(viewChunks - 1, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        stream(feet);
        bool ready = true;
        {
            std::lock_guard<std::mutex> lk(world.chunkMutex);
            for (int dx = -reach; dx <= reach && ready; ++dx)
                for (int dz = -reach; dz <= reach && ready; ++dz) {
                    if (dx * dx + dz * dz > reach * reach) continue;
                    const Chunk* c = world.findChunkLocked(pcx + dx, pcz + dz);
                    ready = c && c->genDone.load() && c->hasMesh.load();
                }
        }
        if (ready || std::chrono::steady_clock::now() > deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline bool levelGrass(World& world, float x, float z) {
    BlockType top = B_AIR;
    const float y = surface(world, x, z, &top);
    if (top != B_GRASS) return false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz)
            if (surface(world, x + dx, z + dz) != y) return false;
    return true;
}

// The player's feet: the first level 5 x 5 meadow along a line from the
// origin (the same spot on every run of a seed).
template <class Stream>
glm::vec3 meadow(World& world, Stream stream) {
    glm::vec3 feet(8.5f, 0.0f, 8.5f);
    for (int step = 0; step < 64; ++step) {
        feet = glm::vec3(8.5f + 16.0f * static_cast<float>(step), 0.0f, 8.5f);
        waitForChunksAround(world, feet, stream);
        if (levelGrass(world, feet.x, feet.z)) break;
    }
    feet.y = surface(world, feet.x, feet.z);
    return feet;
}

// Water for the ocean animals: the nearest water surface, else feet itself.
inline glm::vec3 sea(World& world, glm::vec3 feet) {
    glm::vec3 at = feet;
    for (int r = 0; r < 40 && at == feet; ++r)
        for (int a = 0; a < 16; ++a) {
            const float x = feet.x + r * std::cos(a * 0.3927f), z = feet.z + r * std::sin(a * 0.3927f);
            BlockType top = B_AIR;
            const float y = surface(world, x, z, &top);
            if (top == B_WATER) {
                at = glm::vec3(x, y - 2.0f, z);
                break;
            }
        }
    return at;
}

// Spawns one creature of kind at a spot and keeps only it: the companion
// animal a humanoid brings along is taken out again.
struct Spawner {
    NPCManager& m;
    std::vector<NpcId> wanted;
    NPC& operator()(glm::vec3 at, MobKind kind) {
        const NpcId id = m.spawnMob(at, kind, 1.0f, 1.0f, 1.0f);
        wanted.push_back(id);
        if (m.npcs.size() > wanted.size())  // room for the next, even at the cap
            m.removeIf([&](const NPC& o) { return std::find(wanted.begin(), wanted.end(), o.id) == wanted.end(); });
        return *m.find(id);
    }
};

// n creatures around feet, spread over a ring that grows with the square root
// of n so the crowd is equally dense at every size. Mixed: the shares of a
// 300 crowd of 40 grass animals in herds of five, 30 ocean animals, a goblin
// and skeleton horde chasing the player, 20 wandering villagers of whom half
// feud with a goblin, 20 at work (farmers and herders) and 30 companions.
// Peaceful: grass animals in herds of five and wandering villagers, a tenth
// of them Colony Farmers at work.
inline void buildScene(World& world, Spawner& spawn, int n, bool peaceful, glm::vec3 feet, glm::vec3 eye,
                       glm::vec3 seaAt) {
    NPCManager& m = spawn.m;
    auto ring = [&](int i, float r0, float r1) {
        const float a = 2.39996f * static_cast<float>(i), r = r0 + (r1 - r0) * frand01();
        const float x = feet.x + r * std::cos(a), z = feet.z + r * std::sin(a);
        return glm::vec3(x, surface(world, x, z), z);
    };
    const float spread = std::sqrt(static_cast<float>(n) / 300.0f);
    const MobKind grass[] = {MobKind::Sheep, MobKind::Pig, MobKind::Bunny, MobKind::Horse, MobKind::Goat};
    auto share = [n](int of300) { return static_cast<int>(std::lround(static_cast<double>(n) * of300 / 300.0)); };
    if (peaceful) {
        const int villagers = n / 10;
        NpcId herd = NO_NPC;
        for (int i = 0; i < n - villagers; ++i) {
            NPC& a = spawn(ring(i, 6.0f * spread, 30.0f * spread), grass[(i / 5) % 5]);
            if (i % 5 == 0) herd = a.id;
            a.herdId = herd;
        }
        for (int i = 0; i < villagers; ++i) {
            NPC& v = spawn(ring(i, 4.0f * spread, 25.0f * spread), MobKind::Human);
            v.state = Wander;
            v.target = v.pos;
            if (i % 10 == 0) {
                v.role = COLONY_FARMER_ROLE;  // at work all day
                std::fill(std::begin(v.schedule), std::end(v.schedule), 1);
            }
        }
        return;
    }
    const int herds = share(40), fish = share(30), villagers = share(20), workers = share(20), pets = share(30);
    const int horde = n - herds - fish - villagers - workers - pets;
    NpcId herd = NO_NPC;
    for (int i = 0; i < herds; ++i) {
        NPC& a = spawn(ring(i, 6.0f * spread, 30.0f * spread), grass[i % 5]);
        if (i % 5 == 0) herd = a.id;
        a.herdId = herd;
    }
    const MobKind ocean[] = {MobKind::Fish, MobKind::Shark, MobKind::Clownfish, MobKind::Stingray};
    for (int i = 0; i < fish; ++i) spawn(seaAt + glm::vec3(i % 6 - 2.5f, 0.0f, (i / 6) % 6 - 2.5f), ocean[i % 4]);
    std::vector<NpcId> goblins;
    for (int i = 0; i < horde; ++i) {
        NPC& h = spawn(ring(i, 3.0f * spread, 12.0f * spread), i % 2 ? MobKind::Goblin : MobKind::Skeleton);
        NPCManager::chasePlayer(h, eye);
        h.hp = h.maxHp = 1.0e6f;  // the companions' blows never end the run
        if (h.kind == MobKind::Goblin) goblins.push_back(h.id);
    }
    for (int i = 0; i < villagers; ++i) {
        const bool feuds = i < villagers / 2 && static_cast<size_t>(i) < goblins.size();
        NPC& v = spawn(feuds ? m.find(goblins[i])->pos + glm::vec3(1.5f, 0.0f, 0.0f)
                             : ring(i, 4.0f * spread, 25.0f * spread),
                       MobKind::Human);
        v.state = Wander;
        v.target = v.pos;
        if (feuds) {
            NPC& g = *m.find(goblins[i]);
            v.feudTarget = g.id;
            g.feudTarget = v.id;
            v.hp = v.maxHp = 1.0e6f;
        }
    }
    for (int i = 0; i < workers; ++i) {
        NPC& v = spawn(ring(i, 4.0f * spread, 25.0f * spread), MobKind::Human);
        v.role = i % 2 ? COLONY_FARMER_ROLE : HERDER_ROLE;
        std::fill(std::begin(v.schedule), std::end(v.schedule), 1);
    }
    const MobKind kinds[] = {MobKind::Wolf, MobKind::Cat, MobKind::Horse};
    for (int i = 0; i < pets; ++i) {
        NPC& c = spawn(ring(i, 2.0f, 6.0f), kinds[i % 3]);
        c.isCompanion = true;
        c.owner = 0;
        c.persistent = true;
        c.state = Follow;
        c.disposition = Neutral;
    }
}

}  // namespace bench_scene
