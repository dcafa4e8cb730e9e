// Structure inhabitants: the six queues emptied into dressed NPCs.
#include "app/creatures/spawn_drain.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/spawn_queues.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

constexpr MobKind COMP_POOL[6] = {MobKind::Wolf, MobKind::Bear, MobKind::Dingo,
                                  MobKind::Cat,  MobKind::Bunny, MobKind::Horse};
constexpr const char* PIRATE_NAMES[6] = {"Scurvy Jack", "Barnacle Pete", "Mad Morgan",
                                         "One-Eye Sal", "Cutlass Bill",  "Rusty Hook"};
// Runs on across ships and drains until resetPirateNames, so neighbouring pirates get different
// names.
int s_pirateNameIdx = 0;

// Champion stats: 30 x 1.4^5 health, 5 x 1.25^5 damage.
constexpr float CITADEL_HP = 161.34718f;
constexpr float CITADEL_DAMAGE = 15.258789f;

void applyRank(NPC& npc, int r) {
    npc.rank = static_cast<NPCRank>(r);
    // The new values are worked out from the NPC's current health and damage, so this belongs on a
    // freshly spawned NPC, once; a second call would start from figures already changed.
    const auto [hp, damage] = rankStats(npc.rank, npc.maxHp, npc.damage);
    npc.hp = npc.maxHp = hp;
    npc.damage = damage;
    // Tier runs one ahead of rank: rank 4 gives tier 5.
    npc.tier = r + 1;
}

void setHealth(NPC& npc, float hp) { npc.hp = npc.maxHp = hp; }

bool isHomeBlock(BlockType b) {
    return b == B_WOOD || b == B_STONE_BRICKS || b == B_OAK_PLANKS || b == B_BIRCH_PLANKS || b == B_WOOD_TOP;
}

// Takes a queue whole under the lock; the lock is not held while NPCs are made.
template <class T> std::vector<T> takeQueue(std::vector<T>& q) {
    std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
    std::vector<T> out;
    // The swap leaves the shared queue empty without copying reports, and threads can queue new
    // ones while this batch is worked through.
    out.swap(q);
    return out;
}

// Puts back what was not spawned, ahead of anything queued meanwhile.
template <class T> void putBack(std::vector<T>& q, std::vector<T>& taken, size_t from) {
    if (from >= taken.size()) return;
    std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
    q.insert(q.begin(), taken.begin() + static_cast<std::ptrdiff_t>(from), taken.end());
}

// Spawns one NPC per report through make (report -> new NPC id, NO_NPC when
// refused); stops at the list's ceiling and keeps the rest queued. Returns
// false when the ceiling stopped it.
template <class T, class Make>
bool drainQueue(NPCManager& npcs, std::vector<T>& q, bool joined, size_t& spawned, Make make) {
    std::vector<T> taken = takeQueue(q);
    // Comes after the queue was taken, so a joined client drops its reports instead of letting
    // them pile up.
    if (joined) return true;
    for (size_t i = 0; i < taken.size(); ++i) {
        // The refused report itself goes back as well and is tried again on a later drain. With
        // ten reports and room for four, indices 4 to 9 return to the queue and spawned grows by
        // 4.
        if (!npcs.hasRoom() || make(taken[i]) == NO_NPC) {
            putBack(q, taken, i);
            return false;
        }
        ++spawned;
    }
    return true;
}

// spawnMob, then the dressing on the NPC it made.
template <class Dress> NpcId spawnDressed(NPCManager& npcs, glm::vec3 pos, MobKind kind, Dress dress) {
    const NpcId id = npcs.spawnMob(pos, kind, 1.0f, 1.0f, 1.0f);
    // A refused spawn finds no NPC, so the dressing is skipped and the id goes back for drainQueue
    // to judge.
    if (NPC* n = npcs.find(id)) dress(*n);
    return id;
}

}  // namespace

// Walks the list in order and wraps: the seventh pirate is Scurvy Jack again.
const char* nextPirateName() { return PIRATE_NAMES[s_pirateNameIdx++ % 6]; }
void resetPirateNames() { s_pirateNameIdx = 0; }

void giveBattlePet(NPC& npc) {
    npc.battlePet = true;
    npc.battlePetKind = COMP_POOL[npcRand() % 6];
}

// Looks for the densest patch of building blocks near pos. It cuts the surrounding 80 by 80
// columns into cells of 4 by 4, counts the home blocks in each over 16 layers, and takes the
// fullest. That is 400 cells of 256 positions, up to 102,400 block reads per call, so it suits a
// one-off at spawning rather than every frame.
bool findHome(World& world, glm::vec3 pos, glm::vec3& home) {
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y), z = static_cast<int>(pos.z);
    int best = -1, bestX = 0, bestZ = 0;
    for (int cx = x - 40; cx <= x + 36; cx += 4) {
        // The z cells are named by their middle and the x cells by their low edge, which is why
        // the bounds differ; both axes cover -40 to +39 around pos.
        for (int cz = z - 38; cz <= z + 38; cz += 4) {
            int count = 0;
            for (int bx = cx; bx <= cx + 3; ++bx)
                for (int bz = cz - 2; bz <= cz + 1; ++bz)
                    for (int by = y - 4; by <= y + 11; ++by)
                        if (by >= 0 && by < 256 && isHomeBlock(world.getBlock(bx, by, bz))) ++count;
            // Strictly greater, so on a tie the cell scanned first wins, the one with the lower x
            // and then the lower z.
            if (count > best) {
                best = count;
                bestX = cx;
                bestZ = cz;
            }
        }
    }
    // Fewer than four blocks do not count as a building; home is then left as the caller had it.
    if (best < 4) return false;
    // The cell spans bestX to bestX + 3 and bestZ - 2 to bestZ + 1, so its middle is bestX + 2 and
    // bestZ. The height is that of pos, not of the blocks found.
    home = glm::vec3(static_cast<float>(bestX + 2), pos.y, static_cast<float>(bestZ));
    return true;
}

void dressDungeonMonster(NPC& npc, const DungeonSpawnInfo& s) {
    // A boss gets rank 4 on whichever floor it stands; others get 1 on floor 0 and 2 elsewhere.
    applyRank(npc, s.boss ? 4 : s.floor == 0 ? 1 : 2);
    if (s.boss) {
        npc.name = "Captain " + npc.name;
        npc.dialogueLines = {"None shall pass the sacred depths!", "The ancient pact must be kept!"};
    }
    giveBattlePet(npc);
}

void dressFortressInhabitant(NPC& npc, const FortressSpawnInfo& s) {
    if (s.dragon) {
        // Being captive also keeps it from breathing fire, as dragonBreath passes over caged
        // dragons.
        npc.captive = true;
        npc.cagePos = glm::vec3(s.anchor);
        npc.statue = false;
        setHealth(npc, 200.0f);
        npc.name = "Ashvael the Imprisoned";
        npc.dialogueLines = {"These chains of iron... they hold me here for an age...",
                             "You... you are different from the others. Break these bars \xE2\x80\x94 free me!",
                             "I will not forget this debt, small one."};
        // Leaves before the guards' stats and the battle pet, which the dragon does not get.
        return;
    }
    // Fixed figures replace whatever the spawn gave, without applyRank, so they do not depend on a
    // human's base stats.
    setHealth(npc, CITADEL_HP);
    npc.rank = 5;
    npc.damage = CITADEL_DAMAGE;
    // The champion differs from the guards only in tier, name and lines; health and damage are the
    // same.
    if (s.champion) {
        npc.tier = 4;
        npc.name = "Champion Varek";
        npc.dialogueLines = {"The Dragon is OURS. Turn back, trespasser!",
                             "We bound the beast to power this citadel! You'll not undo centuries of work!",
                             "GUARDS! KILL THE INTRUDER!"};
    } else {
        npc.tier = 3;
        npc.name = "Champion " + npc.name;
        npc.dialogueLines = {"Halt! The Dragon Citadel is forbidden to outsiders."};
    }
    giveBattlePet(npc);
}

void dressGolem(NPC& npc) {
    setHealth(npc, 80.0f);
    npc.damage = 12.0f;
    npc.name = "Stone Golem";
}

void dressPirate(NPC& npc, bool captain) {
    if (captain) {
        npc.damage = 18.0f;
        npc.level = 5;
        setHealth(npc, 120.0f);
        npc.tier = 3;
        npc.name = "Pirate Captain";
        npc.dialogueLines = {"Ye dare board MY ship?! Prepare to walk the plank!",
                             "I've sailed these seas for thirty years \xE2\x80\x94 no landlubber defeats me.",
                             "The treasure is mine. Every last coin. Defend it with yer life, crew!"};
        // The captain has a fixed name and returns here, so it uses up none of the crew's names.
        return;
    }
    npc.damage = 10.0f;
    npc.level = 3;
    setHealth(npc, 60.0f);
    npc.tier = 2;
    npc.name = nextPirateName();
    npc.dialogueLines = {"Get off our ship, bilge rat!", "Cap'n will have yer hide for this!",
                         "ATTACK! Intruder on deck!"};
}

void dressCavernCreature(NPC& npc, int creature) {
    // Any creature number other than 1 becomes a bat, which keeps the tier it was spawned with.
    if (creature == 1) {
        npc.damage = 14.0f;
        npc.level = 4;
        setHealth(npc, 90.0f);
        npc.tier = 2;
        npc.name = "Fire Golem";
    } else {
        npc.damage = 6.0f;
        npc.level = 2;
        setHealth(npc, 18.0f);
        npc.name = "Cave Bat";
    }
}

size_t pendingSpawnReports() {
    std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
    // All six sizes are read under one lock, so the sum belongs to a single moment.
    return g_pendingSpawns.size() + g_pendingDungeonSpawns.size() + g_pendingFortressSpawns.size() +
           g_pendingGolemSpawns.size() + g_pendingPirateSpawns.size() + g_pendingCavernSpawns.size();
}

size_t drainSpawnQueues(NPCManager& npcs, World& world, bool joined) {
    // Shared by the six drains, so the total still counts what was made before a full list stopped
    // the step. On a joined client each drain answers true, so all six queues are emptied and the
    // result is 0.
    size_t spawned = 0;
    NPCManager& m = npcs;
    // A full list stops the whole step: later queues wait their turn too.
    const bool open =
        drainQueue(m, g_pendingSpawns, joined, spawned,
                   [&](glm::vec3 p) {
                       return spawnDressed(m, p, MobKind::Human, [&](NPC& n) {
                           n.persistent = true;
                           glm::vec3 home;
                           // Searches around the spot where the NPC stands after spawning. Without
                           // a building nearby, hasHome and home keep the values the spawn gave.
                           if (findHome(world, n.pos, home)) {
                               n.hasHome = true;
                               n.home = home;
                           }
                           giveBattlePet(n);
                       });
                   }) &&
        drainQueue(m, g_pendingDungeonSpawns, joined, spawned,
                   [&](const DungeonSpawnInfo& s) {
                       // Creature 1 is a skeleton; any other number gives a goblin.
                       const MobKind k = s.creature == 1 ? MobKind::Skeleton : MobKind::Goblin;
                       return spawnDressed(m, s.pos, k, [&](NPC& n) { dressDungeonMonster(n, s); });
                   }) &&
        drainQueue(m, g_pendingFortressSpawns, joined, spawned,
                   [&](const FortressSpawnInfo& s) {
                       const MobKind k = s.dragon ? MobKind::Dragon : MobKind::Human;
                       return spawnDressed(m, s.pos, k, [&](NPC& n) { dressFortressInhabitant(n, s); });
                   }) &&
        drainQueue(m, g_pendingGolemSpawns, joined, spawned,
                   [&](glm::vec3 p) { return spawnDressed(m, p, MobKind::StoneGolem, dressGolem); }) &&
        drainQueue(m, g_pendingPirateSpawns, joined, spawned,
                   [&](const PirateSpawnInfo& s) {
                       return spawnDressed(m, s.pos, MobKind::Pirate, [&](NPC& n) { dressPirate(n, s.captain); });
                   });
    // The last queue's answer is not needed, as no queue waits behind it.
    if (open)
        drainQueue(m, g_pendingCavernSpawns, joined, spawned, [&](const CavernSpawnInfo& s) {
            // The same test against 1 picks the name and stats in dressCavernCreature, so a new
            // kind must be added in both places or body and dressing will disagree.
            const MobKind k = s.kind == 1 ? MobKind::FireGolem : MobKind::CaveBat;
            return spawnDressed(m, s.pos, k, [&](NPC& n) { dressCavernCreature(n, s.kind); });
        });
    return spawned;
}
