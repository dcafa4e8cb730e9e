#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "npc/caravan.h"
#include "npc/combat_genome.h"
#include "core/mob_kind.h"
#include "npc/npc.h"
#include "npc/npc_hooks.h"
#include "net/network.h"
#include "npc/neighbour_index.h"
#include "npc/spawn/world_reactions.h"
#include "core/npc_types.h"

class Player;
class World;

// The manager's list of NPCs: anyone may read it and write fields, but only
// the manager changes its length (admission and the one removal routine).
class NpcList {
public:
    size_t size() const { return v.size(); }
    bool empty() const { return v.empty(); }
    size_t capacity() const { return v.capacity(); }
    NPC& operator[](size_t i) { return v[i]; }
    const NPC& operator[](size_t i) const { return v[i]; }
    NPC* data() { return v.data(); }
    const NPC* data() const { return v.data(); }
    std::vector<NPC>::iterator begin() { return v.begin(); }
    std::vector<NPC>::iterator end() { return v.end(); }
    std::vector<NPC>::const_iterator begin() const { return v.begin(); }
    std::vector<NPC>::const_iterator end() const { return v.end(); }
    NPC& back() { return v.back(); }

private:
    friend class NPCManager;
    std::vector<NPC> v;
};

// One floating damage number.
struct DmgNumber {
    glm::vec3 pos{0.0f};
    float amount = 0.0f;
    float life = 1.0f;
    float riseSpeed = 1.8f;
};

// A floating text label.
struct Hologram {
    glm::vec3 pos{0.0f};
    std::string text;
    float life = 1.0f;
    float riseSpeed = 0.5f;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

// The single owner of every NPC and of what NPC behaviour shares.
class NPCManager {
public:
    using DmgNumber = ::DmgNumber;
    static constexpr size_t MAX_NPCS = 1000;  // room reserved; admissions beyond are refused
    static const MobDesc DESC[MOB_KIND_COUNT];

    // A companion kept off-world.
    struct StoredCompanion {
        MobKind kind = MobKind::Human;
        std::string name;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        float hp = 0.0f, maxHp = 0.0f, damage = 0.0f;
        int32_t level = 0;
        uint8_t rank = 0;
        float bond = 100.0f;
        int32_t companionXp = 0;
        int32_t companionLevel = 1;
        std::vector<PetPower> powers;
        uint8_t gem = 0;
        int32_t evolutionStage = 0;
        float gemColor[3] = {1.0f, 1.0f, 1.0f};
        ShopSlot storage[10];
        bool saddled = false;
    };
    // One combat or dust particle (0 spark, 1 swoosh or trail, 2 dust, 3 ring).
    struct NPCParticle {
        glm::vec3 pos{0.0f}, vel{0.0f};
        float life = 0.0f, maxLife = 0.0f, size = 0.0f;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        int kind = 0;
        float ringRadius = 0.0f;
    };
    // A regional event report, shown as a notice.
    struct MutationEvent {
        std::string message;
        float r = 1.0f, g = 1.0f, b = 1.0f;
        glm::vec3 position{0.0f};  // where the player stood when it happened
    };

    Player* player = nullptr;
    glm::vec3 viewerPos{0.0f};
    NpcList npcs;
    std::vector<StoredCompanion> storedCompanions;
    float spawnTimer = 0.0f;
    float birdSpawnTimer = 0.0f;
    float dungeonSpawnTimer = 0.0f;
    bool hordeActive = false;
    int32_t hordeWave = 0;
    float hordeTimer = 0.0f;
    float hordeInterval = 45.0f;
    bool hordeCaptainSpawned = false;
    GenePool genePools[MOB_KIND_COUNT];
    std::vector<DmgNumber> dmgNumbers;
    std::vector<Hologram> holograms;
    std::vector<NPCParticle> particles;
    // Test seam: how a regional mutation is told (tests collect the events);
    // a notice at the top of the screen otherwise.
    std::function<void(const MutationEvent&)> onMutation = [](const MutationEvent& e) {
        showMutation(e.message, e.r, e.g, e.b);
    };
    float mutationTimer = 90.0f;
    int32_t region = -1;
    float feudTimer = 0.0f;

    // Test seam: the manager's seconds, for the refusal log's once-a-second
    // limit and the popups' real elapsed time (the game's own: the steady clock).
    std::function<double()> clock = networkSteadyNow;
    double seconds() const;

    NPCManager();
    NPCManager(const NPCManager&) = delete;
    NPCManager& operator=(const NPCManager&) = delete;

    // ---- the list (npc/npc_list.cpp)

    // The way in for every new NPC: refuses a kind out of range, a
    // non-finite position, tint or stat, and any NPC beyond MAX_NPCS (logged
    // at most once a second); brings the rest into range, hands out the id
    // and appends. Returns the id, or NO_NPC when refused.
    NpcId admit(NPC npc);
    // The NPC with this id, or null; good until the list next changes length.
    NPC* find(NpcId id);
    const NPC* find(NpcId id) const;
    // The one way out: removes every NPC the test picks, keeping the order
    // of the rest. Nothing may walk the list meanwhile. Returns how many left.
    size_t removeIf(const std::function<bool(const NPC&)>& picked);
    bool remove(NpcId id);
    // Every NPC gone (through removeIf) with what the world's play gave the
    // manager: stored companions, spawn and horde clocks, gene pools, the
    // damage numbers, holograms, particles and notices. Ids keep counting up,
    // so no id held elsewhere can name a newcomer.
    void forgetWorld();
    // The tick's neighbour index: who is near whom, and the herds. Null
    // outside the tick, once the list has changed length, and always when
    // wholeListWalk is set. Every question asked of it gets the same NPCs in
    // the same order as the walk over the whole list.
    const NeighbourIndex* neighbours() const;
    // The askers walk the whole list instead (the index's reference answers).
    bool wholeListWalk = false;
    // n (an NPC of the list) has just moved: the index files it again.
    void noteMoved(const NPC& n);
    // Room for n more NPCs.
    bool hasRoom(size_t n = 1) const { return npcs.size() + n <= MAX_NPCS; }

    // The kind's gene pool. The kind must be valid; debug builds assert it.
    GenePool& genePool(MobKind kind);

    // ---- bodies (npc/body/): collision, the walk, gaits, physics, movers

    // Whether a solid block overlaps the box halfWidth either side of pos
    // and height tall, standing on pos.y. Cells above or below the world and
    // in unloaded chunks are free.
    static bool collidesWithWorld(const glm::vec3& pos, float halfWidth, float height, World& world);
    // Whether a one-block step 0.8 ahead along dir can be jumped onto.
    static bool canStepUp(const glm::vec3& pos, const glm::vec3& dir, World& world);
    // Gravity, water, hovering, swimming and knockback for one update.
    static void applyPhysics(NPC& npc, float dt, World& world);
    // The kind's walk speed, or its run speed fleeing and chasing, times speedScale.
    static float moveSpeed(const NPC& npc);

    // What one step of the walk toward `target` came to: there already, or
    // stopped by something it could neither climb nor clear.
    struct WalkStep {
        bool arrived = false;
        bool failed = false;
    };
    // One step toward npc.target at `speed` with collision per axis,
    // step-ups, held jumps and the way-clearer. No gravity: applyPhysics.
    static WalkStep walkToward(NPC& npc, float speed, float dt, World& world);
    // Opens the way along the unit direction (dx, dz): breaks what the kind
    // can break (a Human only soft blocks, else it jumps or lays a Stone
    // Bricks step). Block changes go through the shared edit routine with no
    // actor. True when the way is open or can be climbed.
    static bool clearWay(NPC& npc, float dx, float dz, World& world);
    // The animation clock and the per-kind hops, walking or standing.
    static void gaitMoving(NPC& npc, float dt, const glm::vec3& playerPos);
    static void gaitIdle(NPC& npc, float dt, const glm::vec3& playerPos);
    // A whole body update of a walking-state NPC: clocks, the walk toward
    // target (Wander, Flee, Chase, awake), the gait, then applyPhysics. The
    // brain raises its events from the result.
    static WalkStep moveBody(NPC& npc, float speed, float dt, World& world, const glm::vec3& playerPos);
    // A blob's update in place of the brain: it slides at the player.
    static void moveBlob(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // A Goblin or Skeleton of the horde more than 40 blocks from the player
    // marches straight at it; true when it did (the brain then stops).
    static bool moveFarHordeMember(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // A captive Dragon only falls; true when it was one. The player's own
    // dragon's dragonTimer runs down here.
    static bool moveCaptiveDragon(NPC& npc, float dt, World& world);

    // ---- death and combat (npc/combat/)

    // The end of an NPC's health: an immortal gets up at 1 health; anyone
    // else is dead (a Human or the player's companion downed, to get up
    // later), seen by villagers within 15 blocks, bursts into sparks, is told
    // to the mods and offers its genome to the kind's pool. Removes nothing,
    // drops nothing; call it only for an NPC that is not yet dead.
    void killNPC(NPC& npc, bool byPlayer);
    // The fight of a hostile NPC with the player at playerPos (the slow
    // healing of everyone else): timers, the move roulette, the move, blows
    // on the player with parry, counter and knockback, bleeding and death.
    void updateCombat(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // The roulette over the eleven moves at horizontal distance d with the
    // draw v in [0, 1).
    static uint8_t chooseCombatMove(const NPC& npc, float d, float v);

    // ---- the tick (npc/tick/): the whole population, 15 times a second

    static constexpr float TICK_SECONDS = 0.06666667f;
    // Time collected toward the next tick.
    float tickAccumulator = 0.0f;
    // The frame's share of the NPC step: collects dt and, once it reaches
    // TICK_SECONDS, runs update and the companions' group play with all of
    // it. True when a tick ran. The caller skips it while joined to a host.
    bool advance(float dt, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir);
    // One tick: despawning, spawning, the horde, revivals, every NPC's
    // update, fights between NPCs, births, speech, removal of the dead and
    // the regional events, in that order.
    void update(float dt, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir);
    // Removes every NPC that is neither persistent nor a companion and is
    // dead and not downed, or alive and more than 80 blocks away in x and z.
    void despawnDistant(const glm::vec3& playerPos);
    // Downed NPCs whose time is up get back on their feet.
    void reviveDowned(float dt, World& world, const glm::vec3& playerPos);
    // Speech timers and the villagers' lines near the player.
    void updateSpeech(float dt, const glm::vec3& playerPos);

    // ---- the brain (npc/brain/)

    // One NPC's update: status, age, perception, reactions, following,
    // decisions, combat and the body.
    void updateNPC(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // The AI's answer to one decision event.
    void handleEvent(NPC& npc, NPCEvent event, World& world, const glm::vec3& playerPos);
    // A standing place minR..maxR away from `from`, or `from` itself when
    // eight tries find none.
    static glm::vec3 pickWanderTargetFor(const glm::vec3& from, World& world, float minR, float maxR);
    // Emotes, blinking, the face and body language, countdowns, tumbling,
    // burning, calm and mood, tint flash, idle animations, companion reactions.
    static void updateStatus(NPC& npc, float dt, World& world);
    // A Goblin or Skeleton in the open by day burns; true when it died of it.
    bool burnInDaylight(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // Provocation and fear of an outlaw player.
    void updateProvocation(NPC& npc, float dt, const glm::vec3& playerPos);
    void fearOutlaw(NPC& npc, const glm::vec3& playerPos);
    // A follower's update (state Follow): its owner, the walk, guard duty.
    void updateFollower(NPC& npc, float dt, World& world, const glm::vec3& playerPos);
    // Starts a chase of the player, or of another NPC (held by id).
    static void chasePlayer(NPC& npc, const glm::vec3& playerPos);
    static void chaseNpc(NPC& npc, const NPC& quarry);

    // ---- villager work (npc/jobs/): paths, jobs, the day, level-ups

    // One level more: damage, health (full), the next goal and two genes; a
    // companion may learn a power and takes its evolution from a carried
    // gem; a villager's small pet grows with it.
    static void applyLevelUp(NPC& npc);

    // ---- villager society (npc/society/)

    // The tick's fights between NPCs: a new feud at most once a minute,
    // the feuds' blows, and the duels of feuding villagers' animals.
    void updateNpcVsNpcCombat(float dt);
    // Every living Mentor within 8 blocks of pos that does not know the
    // action yet learns it, remembers it and says so. True when one learned.
    bool teachNearbyMentors(glm::vec3 pos, const std::string& action);
    // Whether updateCombat fights the player with this NPC: the hostile,
    // and a guard or rival adventurer its role has put in Fight.
    static bool fightsAsHostile(const NPC& npc);

    // ---- shops and merchant caravans (npc/society/shop_stock.cpp, caravans.cpp)

    // Rebuilds a keeper's stock: the tier's list (a tier outside 1..4 becomes
    // 1), then the Herder's or Raptor Hunter's list. A travelling or house
    // merchant (role 11, or one of a caravan) gets the caravan stock instead.
    // A keeper that is not a Human, or keeps no shop, only loses hasShop.
    void refillShop(NPC& npc) const;
    // The caravan stock of the caravan clock: four blocks and six items, 99
    // of each; the set changes every 300 s and comes round every 1200 s.
    void fillCaravanShop(NPC& npc) const;
    // The set fillCaravanShop stocks now, 0..3.
    int caravanStockSet() const;
    // Five route points 80..149 blocks around start, each standing on the ground.
    static std::array<glm::vec3, Caravan::WAYPOINTS> makeCaravanWaypoints(const glm::vec3& start, World& world);
    // One frame of the caravans: the clock, dropping those whose merchant is
    // gone, a new caravan when the timer runs out and at most one exists,
    // then each caravan's restock, shop, alarm, flight, travel and detours.
    // Only a game that is not joined to a host runs it.
    void tickCaravans(float dt, World& world, const glm::vec3& player);

    std::vector<Caravan> caravans;
    float caravanTime = 0.0f;         // the caravan clock: picks the stock set
    float caravanSpawnTimer = 30.0f;  // seconds to the next caravan

    // ---- colonies and regional events (npc/society/colony_spawns.cpp, regional_events.cpp)

    // One frame of colony growth: at the pace of the world's colony rate
    // (villageFrequency, one attempt every 4 / rate seconds, at most
    // int(rate * 160) living colonists) a colonist settles on a settlement or
    // dungeon floor near the player; humans and pirates on docks become
    // coastal guards; tradespeople plan their workshop; pioneers far from
    // home make camp. Only a game not joined to a host runs it.
    void tickColonySpawns(float dt, World& world, const glm::vec3& player);
    float colonySpawnTimer = 3.0f;  // seconds to the next colony attempt

    // The regional events' clock: when it runs out, the ground under the
    // player picks the event (the same region twice in a row runs the
    // general one), its world change, its villager effects and one report
    // to onMutation. World changes go through the shared edit routine with
    // no actor, so nothing protected, claimed or recorded is touched.
    void tickMutations(float dt, World& world, const glm::vec3& playerPos);

    // ---- companions (npc/companions/)

    // Takes the local player's living companion at `index` of the list off
    // the world into storedCompanions (appended). Anything else, a downed
    // companion included, and an index outside the list are left alone.
    void storeCompanion(int index);
    // Brings stored record `index` back at pos as a following, persistent
    // companion at the end of the list. An index outside the stored list does
    // nothing; when the list is full the record stays stored.
    void recallCompanion(int index, glm::vec3 pos);
    // One step of the companions' play among themselves (chase, pounce,
    // greet, gather and circle, ride, bond); dt is the time since the last.
    void tickCompanionGroupPlay(float dt);

    // ---- spawning (npc/spawn_mob.cpp)

    // Builds a complete NPC of the kind at pos with the tint factors and
    // admits it (a humanoid's companion animal just before it). Returns the
    // new NPC's id, NO_NPC when refused (then nothing changed). The mods hear
    // of it once deliverNotices runs.
    NpcId spawnMob(glm::vec3 pos, MobKind kind, float r, float g, float b);

    // ---- spawners (npc/spawn/)

    // A hostile Human guard in armour of tier 1..3, stronger with the tier;
    // returns its id, NO_NPC when refused.
    NpcId spawnArmoredHuman(glm::vec3 pos, int tier, float r, float g, float b);
    // Nightfall: the horde comes out (a horde already out is left as it is).
    void beginNightHorde();
    // Dawn: the horde ends and every member leaves, dead or alive; returns
    // how many left.
    size_t endNightHorde();

    // ---- the NPC file (npc/npc_file_write.cpp, npc/npc_file_read.cpp)

    // Writes every persistent NPC and the stored companions to `file` (the
    // save path + ".npcs"), whole or not at all; false keeps the old file.
    bool saveNPCs(const std::string& file) const;
    // The bytes saveNPCs writes.
    std::string npcFileBytes() const;
    // Reads the save path + ".npcs" and appends its NPCs (each through
    // admit, marked persistent); version 3 also replaces the stored
    // companions. True only when the whole file was read.
    bool loadNPCs(const std::string& savePath);
    // What loadNPCs does with the file's bytes; `status` says why it failed.
    enum class NpcFileStatus { Loaded, Missing, Rejected, Damaged };
    NpcFileStatus loadNPCBytes(const uint8_t* data, size_t size);
    NpcFileStatus loadNPCFile(const std::string& savePath);

    // ---- mod notices (npc/npc_notices.cpp)

    void queueNotice(const NpcNotice& n);
    // Tells the mods of every queued spawn and death, in order, including
    // those queued while delivering. Call it when no one walks the list.
    void deliverNotices();
    size_t pendingNotices() const { return notices.size(); }

    // ---- popups: labels and damage numbers (npc/holograms.cpp)

    // At most this many of each live at once; past it the oldest go first.
    static constexpr size_t MAX_HOLOGRAMS = 256;
    static constexpr size_t MAX_DMG_NUMBERS = 256;
    static constexpr size_t MAX_HOLOGRAM_TEXT = 256;  // bytes kept of a label's text

    // A label rising from pos; refused when pos or the colour is not finite.
    void spawnHologram(glm::vec3 pos, const std::string& text, float r, float g, float b);
    // A number over pos: damage above 0, 0 a heart, -999 "TAMED!"; refused
    // when pos or the amount is not finite.
    void spawnDmgNumber(glm::vec3 pos, float amount);
    // dt seconds of rising, slowing and fading; spent popups are erased.
    void ageHolograms(float dt);
    void ageDmgNumbers(float dt);
    // Ages both by the real time since the previous call (by the clock): a
    // first call counts a 60th of a second, a stall at most 0.1 s.
    void agePopups();
    // Combat particles (npc/npc_particles.cpp); the creature renderer draws them.
    void spawnHitSparks(glm::vec3 pos, float r, float g, float b, int count);
    void spawnAttackSwoosh(glm::vec3 pos, glm::vec3 dir, float r, float g, float b);
    void spawnHowlRing(glm::vec3 pos);
    void spawnFootDust(glm::vec3 pos, float speed);
    void spawnLungeTrail(glm::vec3 pos, glm::vec3 dir);
    // Ages, moves and removes expired particles (after the NPC update).
    void stepParticles(float dt);
    static constexpr size_t MAX_PARTICLES = 8192;  // the oldest go first

private:
    void addParticle(const NPCParticle& p);
    // A blow of npc's current move lands on the player (unit direction ux, uz).
    void landBlow(NPC& npc, float d2, float ux, float uz);

    void logRefusal(const std::string& line);
    // A new caravan around the player, whole or not at all.
    void spawnCaravan(World& world, const glm::vec3& player);
    // One caravan's frame; its merchant is alive.
    void stepCaravan(Caravan& c, NPC& merchant, float dt, const glm::vec3& player);
    void sanitise(NPC& npc) const;

    double lastPopupCall = -1.0;  // seconds of the last agePopups, -1 none yet

    NeighbourIndex nearIndex;
    bool nearIndexLive = false;  // built this tick and the list unchanged since

    NpcId nextId = 1;
    std::unordered_map<NpcId, uint32_t> positions;  // id -> index in npcs
    std::vector<NpcNotice> notices;
    double lastRefusalLog = -1e300;
};

// Calls f(npc) in list order for every NPC that may lie within r of p in x
// and z and that keep(npc) accepts: those the tick's index files near p,
// else the whole list. keep must only turn away NPCs f would pass over
// anyway, and change nothing; f keeps its own tests, the distance too.
template <class M, class Keep, class F>
void forEachNearInOrder(M& m, const glm::vec3& p, float r, Keep&& keep, F&& f) {
    if (const NeighbourIndex* idx = m.neighbours()) {
        std::vector<uint32_t> near;
        idx->near(m.npcs, p, r, keep, near);
        for (const uint32_t i : near) f(m.npcs[i]);
    } else {
        for (auto& n : m.npcs) f(n);
    }
}

// (hp · 1.4^rank, damage · 1.25^rank).
std::pair<float, float> rankStats(NPCRank rank, float hp, float damage);
