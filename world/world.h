#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <queue>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "world/decor_instances.h"
#include "world/block_entities.h"
#include "world/chunk.h"
#include "world/constructs/construct_store.h"
#include "world/sky_island.h"
#include "world/ivec3_hash.h"
#include "world/spawn_ledger.h"
#include "world/spawn_reports.h"
#include "world/store/chunk_map.h"
#include "world/store/read_section.h"
#include "world/world_config.h"

// Result of World::raycast. normal points back toward the ray origin
// ((0,0,0) when the ray started inside the hit cell).
struct RaycastHit {
    glm::ivec3 block{0};
    glm::ivec3 normal{0};
    bool hit = false;
};

struct SkyState {
    float timeOfDay = 0.25f;
    glm::vec3 sunDir{0.0f};
    glm::vec3 sunColor{0.0f};
    float ambient = 0.0f;
    glm::vec3 skyColor{0.0f};
    glm::vec3 fogColor{0.0f};
};

// Which of a chunk's meshes an upload fills.
enum class MeshKind { Opaque, Water, Transparent, Lava, Lod };

// The upload of a game without a window (tests, headless tools, a renderer
// gone): the mesh keeps only its index count, and the list is emptied.
void keepMeshCountOnly(ChunkMesh& mesh, MeshWords& list);
// The deletion of a game without a window: it made no GL names, so none go.
void keepNoGlNames(const uint32_t* names, int count);

// Every GL action the world triggers goes through these, installed once at
// start-up by the renderer; until then (tests, headless tools) nothing
// touches the GPU.
struct WorldGLHooks {
    // Uploads a vertex list into a mesh (creating its names on first use) and empties the list.
    std::function<void(ChunkMesh&, MeshWords&)> upload = keepMeshCountOnly;
    // Same for a far-distance mesh (the same vertex, its quads marked whole-atlas).
    std::function<void(ChunkMesh&, MeshWords&)> uploadLod = keepMeshCountOnly;
    // Deletes GL names at once (main thread; used by resetChunks).
    std::function<void(const uint32_t* names, int count)> deleteNames = keepNoGlNames;
};

// The thirteen GL names of one unloaded chunk, waiting for the renderer to delete them.
struct RetiredChunkGL {
    uint32_t names[13];
};

// A collapsed block on its way down; it becomes a block again where it lands.
struct FallingBlock {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};
    BlockType block = B_AIR;
    float delay = 0.3f;
    bool active = false;
};

// The nine loose kinds that slide down when unsupported.
bool isFallingType(BlockType b);

// Whether a World starts its worker threads (the game) or not (tests and
// tools that drive generation, meshing and fluids step by step).
enum class WorldThreads { Start, None };

// Worker pool sizes for a hardware thread count (0 when the platform cannot tell).
struct WorkerCounts {
    int generation;
    int mesh;
};
WorkerCounts workerCountsFor(int hardwareThreads);

// Seconds of water animation, advanced by the fluid thread, read by the renderers.
extern std::atomic<float> s_waterTime;

struct ObeliskEntry;  // world/structures_file.h

class World {
public:
    World();
    explicit World(WorldThreads threads);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Block queries (any thread; no lock) ----
    // Inline below: these run millions of times a second (bodies, rays, AI).
    BlockType getBlock(int x, int y, int z);
    bool isSolid(int x, int y, int z);
    // Whether the chunk holding column (x, z) is loaded.
    bool isColumnLoaded(int x, int z);
    // Whether that chunk is loaded and its generation finished: before then
    // its cells read as air and hold up nothing.
    bool isColumnReady(int x, int z);
    BlockType getSurfaceBlock(int x, int z, int* yOut = nullptr);
    RaycastHit raycast(glm::vec3 origin, glm::vec3 direction, float maxDist);
    static bool isSolidType(BlockType b);

    // ---- Block writes (main thread) ----
    void setBlock(int x, int y, int z, BlockType block, uint8_t meta = 255);
    // One cell of a batched write; meta 255 means no meta byte.
    struct CellWrite {
        glm::ivec3 cell{0};
        BlockType block = B_AIR;
        uint8_t meta = 255;
    };
    // Writes every cell in order through setBlock (fluid, loose-block and
    // collapse checks queue as for one write) and re-meshes each touched
    // chunk, border neighbours included, once at the end (world/block_batch.cpp).
    void setBlocks(const std::vector<CellWrite>& cells);
    // Who re-meshes the chunks a batch collected: this thread at once, or the
    // mesh workers (this thread only flags them, as for any other edit).
    enum class RemeshBy { ThisThread, Workers };
    // While one lives, block writes on this (main) thread only collect the
    // chunks they touch; the last one to end re-meshes each of them once, or
    // hands them to the mesh workers when it was made for them and they run.
    class RemeshBatch {
    public:
        explicit RemeshBatch(World& w, RemeshBy by = RemeshBy::ThisThread) : world(w), by(by) {
            ++world.remeshDeferDepth;
        }
        ~RemeshBatch() {
            if (--world.remeshDeferDepth == 0) world.flushDeferredRemesh(by);
        }
        RemeshBatch(const RemeshBatch&) = delete;
        RemeshBatch& operator=(const RemeshBatch&) = delete;

    private:
        World& world;
        RemeshBy by;
    };
    // While set, a collapse or a loose-block fall that a write sets off leaves
    // every cell for which it returns false as it is (the cascade stops there).
    // Set by the edit routine for the length of its batch.
    std::function<bool(int x, int y, int z)> cascadeGuard;

    // ---- Chunk store helpers ----
    // Looks a chunk up; the caller holds chunkMutex.
    Chunk* findChunkLocked(int cx, int cz) const;
    // A chunk arrived at p: neighbours meshed without it, uploaded or waiting for
    // upload, rebuild their borders. The caller holds chunkMutex.
    void flagNeighboursForBorderRemeshLocked(ChunkPos p);
    // Claims a chunk's busy flag, sleeping briefly while another thread holds it.
    static void claimBlocking(Chunk* c);
    // Meshes a chunk on this thread and uploads it (the synchronous rebuild of a write).
    void remeshAndUploadNow(Chunk* c);

    // ---- Meshing (the mesher defines these) ----
    void buildMesh(Chunk& c);
    void buildMeshLOD(Chunk& c);

    // ---- Worker threads and chunk generation queue (world/worker_threads.cpp) ----
    void workerLoop();        // generation thread
    void meshWorkerLoop();    // mesh thread
    void fluidWorkerLoop();   // fluid thread: calls updateWater / updateLava
    void ensureChunkGenerated(int cx, int cz);
    void resetChunks(const WorldConfig* newConfig = nullptr);

    // ---- Yearly tree growth (world/tree_bias.cpp) ----
    // The tree-bias setting as a generation run takes it (any thread).
    int32_t treeBiasNow() const;
    // One step taller for every chunk generated from now on; loaded and
    // stored chunks keep their trees, nothing is regenerated.
    void raiseTreeBias();

    // ---- Floating islands (world/sky_islands.cpp) ----
    // Generation threads add; readers take a copy under the island lock.
    void addSkyIsland(const SkyIsland& island);
    std::vector<SkyIsland> copySkyIslands() const;
    // Start / stop every worker with the pool sizes of this machine.
    void startWorkers();
    void stopWorkers();
    // Stops the mesh workers alone (the compute mesher took over their work).
    void stopMeshWorkers();
    // Pops the nearest generation entry and serves it; false when the heap was empty.
    bool serveNextGenEntry();
    // Queues chunks for generation (or a full mesh) by squared distance to the player.
    void queueForGeneration(const std::vector<ChunkPos>& positions);
    // Test seam: called by whichever thread finished generating a chunk,
    // after genDone is set; the game watches nothing here.
    std::function<void(const Chunk&)> onChunkGenerated;
    // A generation heap entry; the smallest priority is served first.
    struct GenEntry {
        ChunkPos pos;
        int priority = 0;
    };
    struct GenCmp {
        bool operator()(const GenEntry& a, const GenEntry& b) const { return a.priority > b.priority; }
    };

    // ---- Terrain generation (world/gen_*.cpp) ----
    void generateChunk(Chunk& c);
    // Surface block of any column from noise alone (no chunk, no lock, any
    // thread); *heightOut gets the top ground block's y (1..196). An
    // approximation: no biome blending, erosion, landforms or caves.
    BlockType sampleSurfaceFast(int x, int z, int* heightOut = nullptr) const;

    // ---- World tick (world/world_tick.cpp) ----
    // Streams, ages and queues meshes; the renderer takes the finished ones
    // right after it (WorldRenderer::uploadPendingChunks).
    void update(const glm::vec3& playerPos, float dt);
    // Day clock and sky colours (world/sky.cpp).
    void advanceSky(float dt);
    // Moves every queued loose block one cell down (world/loose_blocks.cpp).
    void stepLooseBlocks();
    // Grows the bamboo stalks around the player (world/bamboo.cpp).
    void growBamboo(const glm::vec3& playerPos);
    // Streaming around player chunk (px, pz) (world/streaming.cpp).
    void streamIn(int px, int pz);
    void queueFullMeshes(int px, int pz);
    void streamOut(int px, int pz);

    // ---- Edited chunks that streamed out (world/edited_store.cpp) ----
    // Keeps a copy of the chunk's cells, levels and meta, replacing an older one.
    void storeEditedChunk(const Chunk& c);
    // Fills a fresh chunk from the copy stored for its position and drops the
    // copy; the chunk comes back generated, finished and modified. False when none.
    bool takeStoredChunk(Chunk& c);
    bool hasStoredChunk(ChunkPos p);
    size_t storedChunkCount();
    void clearStoredChunks();
    // Calls fn for every stored chunk, unpacked into a scratch chunk (for saving).
    // fn must not call the store.
    void forEachStoredChunk(const std::function<void(const Chunk&)>& fn);

    // ---- Generation registrations and spawn reports (world/registrations.cpp) ----
    using DungeonSpawnInfo = ::DungeonSpawnInfo;
    using FortressSpawnInfo = ::FortressSpawnInfo;
    using CavernSpawnInfo = ::CavernSpawnInfo;
    using PirateSpawnInfo = ::PirateSpawnInfo;
    using TrapCell = ::TrapCell;
    using DungeonPuzzle = ::DungeonPuzzle;
    using DungeonFloodRoom = ::DungeonFloodRoom;
    using MirrorPuzzle = ::MirrorPuzzle;
    // Callable from generation threads; each takes registrationMutex. A trap
    // of the same cell, kind and axis, or a record of the same key, already
    // there is kept with its state.
    void registerTrap(const TrapCell& t);
    void registerDungeonPuzzle(uint64_t key, const DungeonPuzzle& p);
    void registerFloodRoom(uint64_t key, const DungeonFloodRoom& r);
    void registerMirrorPuzzle(uint64_t key, const MirrorPuzzle& m);
    // A lava drain's pour, written or taken away without waking the lava
    // simulation: level 1 never spreads, so the drain never floods its room.
    // Writes only over Air (on) or the drain's own Lava (off); true when the
    // cell changed. Main thread.
    bool setDrainLava(glm::ivec3 cell, bool on);
    void addStarterHousePosition(glm::ivec3 p);
    // A generated obelisk: registered neutral unless an entry (a captured
    // one) is there already. True when it was new.
    bool registerNeutralObelisk(glm::ivec3 p);
    // Spawn reports of one structure, all of them at once. They reach the slot
    // only when it is set and the structure's claim in spawnLedger is new (an
    // unset slot claims nothing, an empty list neither), so a structure found
    // again reports nothing. No lock of the world is held while the slot runs.
    void reportHouseNpc(const StructureKey& k, std::span<const glm::vec3> pos);
    void reportDungeonSpawn(const StructureKey& k, std::span<const DungeonSpawnInfo> s);
    void reportFortressSpawn(const StructureKey& k, std::span<const FortressSpawnInfo> s);
    void reportGolem(const StructureKey& k, std::span<const glm::vec3> pos);
    void reportCavernSpawn(const StructureKey& k, std::span<const CavernSpawnInfo> s);
    void reportPirateSpawn(const StructureKey& k, std::span<const PirateSpawnInfo> s);
    // A structure with a single inhabitant.
    void reportHouseNpc(const StructureKey& k, glm::vec3 pos) { reportHouseNpc(k, {&pos, 1}); }
    void reportDungeonSpawn(const StructureKey& k, const DungeonSpawnInfo& s) { reportDungeonSpawn(k, {&s, 1}); }
    void reportFortressSpawn(const StructureKey& k, const FortressSpawnInfo& s) { reportFortressSpawn(k, {&s, 1}); }
    void reportGolem(const StructureKey& k, glm::vec3 pos) { reportGolem(k, {&pos, 1}); }
    void reportCavernSpawn(const StructureKey& k, const CavernSpawnInfo& s) { reportCavernSpawn(k, {&s, 1}); }
    void reportPirateSpawn(const StructureKey& k, const PirateSpawnInfo& s) { reportPirateSpawn(k, {&s, 1}); }

    // The (at most 64) nearest block lights within 24 blocks, nearest first (world/mesh/point_lights.cpp).
    void collectLightBlocks(const glm::vec3& camPos, std::vector<glm::vec3>& positions,
                            std::vector<glm::vec3>& colors);

    // ---- Fluid simulation (world/fluid_sim.cpp) ----
    void updateWater();
    void updateLava();

    // ---- Fluid queues ----
    void scheduleWaterUpdate(int x, int y, int z);
    void scheduleLavaUpdate(int x, int y, int z);
    void scheduleWaterUpdateLocked(int cx, int cz, int lx, int lz);
    // Places a water source (level 8) without a block write or a synchronous mesh.
    void setWaterSource(int x, int y, int z);

    // ---- Block entities (world/block_entities.cpp, world/guild_block_file.cpp) ----
    using BillboardData = ::BillboardData;
    using ActionBlockData = ::ActionBlockData;
    using GuildBlockData = ::GuildBlockData;
    using ObeliskData = ::ObeliskData;
    using DioramaGhost = ::DioramaGhost;
    using DioramaData = ::DioramaData;
    // Get-or-create; the reference stays valid while the entry exists.
    ChestContents& getChest(glm::ivec3 p);
    // Stores a copy only where no chest is registered yet.
    void setChest(glm::ivec3 p, const ChestContents& slots);
    // The chest recorded at p, or null; never creates one.
    ChestContents* findChest(glm::ivec3 p);
    FurnaceContents& getFurnace(glm::ivec3 p);
    CauldronContents& getCauldron(glm::ivec3 p);
    // Pointer or null; the setters insert or overwrite.
    BillboardData* getBillboard(glm::ivec3 p);
    void setBillboard(glm::ivec3 p, const std::string& owner, const std::string& text);
    ActionBlockData* getActionBlock(glm::ivec3 p);
    void setActionBlock(glm::ivec3 p, const ActionBlockData& d);
    GuildBlockData* getGuildBlock(glm::ivec3 p);
    void setGuildBlock(glm::ivec3 p, const GuildBlockData& d);
    void removeGuildBlock(glm::ivec3 p);
    // Centre of the guild's nearest guild block; (0, -9999, 0) when it has none.
    glm::vec3 findNearestGuildBlock(const std::string& guildId, glm::vec3 pos);
    ObeliskData* getObelisk(glm::ivec3 p);
    void setObelisk(glm::ivec3 p, const ObeliskData& d);
    DioramaData* getDiorama(glm::ivec3 p);
    void setDiorama(glm::ivec3 p, const DioramaData& d);
    // The ".guildblocks" side-car of a world file; false (and a message) on failure.
    bool saveGuildBlocks(const std::string& worldPath);
    bool loadGuildBlocks(const std::string& worldPath);
    // Billboards, action blocks and dioramas in worldPath + ".panelblocks".
    bool savePanelBlocks(const std::string& worldPath);
    bool loadPanelBlocks(const std::string& worldPath);

    // The ".structures" side-car (world/structures_file.cpp): the spawn
    // ledger, obelisks and dungeon records. Saving writes it whole; false (and
    // a message) on failure. Loading replaces them: a missing file gives empty
    // ones, a damaged one keeps every record that reads whole (one message).
    bool saveStructures(const std::string& worldPath);
    void loadStructures(const std::string& worldPath);
    // Replaces every obelisk with those of a loaded structures file.
    void restoreObelisks(const std::vector<ObeliskEntry>& obs);
    // Replaces every trap, plate puzzle, flood room and mirror puzzle with
    // those of a loaded structures file (mirror beams start empty).
    void restoreDungeonRecords(std::vector<TrapCell> t, std::unordered_map<uint64_t, DungeonPuzzle> p,
                               std::unordered_map<uint64_t, DungeonFloodRoom> f,
                               std::unordered_map<uint64_t, MirrorPuzzle> m);

    // ---- Dungeon traps and flood rooms at run time (world/flood_rooms.cpp); main thread ----
    // Switches off every trap of group `floor`; a lava drain's Lava above it becomes Air.
    void disableTrapsOnFloor(int floor);
    // Arms, floods, drains and rewards the flood rooms for the player's feet
    // position; once per frame.
    void tickFloodRooms(glm::vec3 playerPos, float dt);

    // ---- World file ".vxl" (world/world_file.cpp) ----
    // Writes the world whole (temporary file, then rename); false, with a
    // message on standard error, when the previous file was left in place.
    bool save(const std::string& path, float px, float py, float pz);
    // Reads a world file. The running world changes only once the whole file
    // has decoded; on false it is as it was. playerPos gets the saved position.
    bool load(const std::string& path, glm::vec3* playerPos = nullptr);
    // The same from bytes already in memory (path names them in messages).
    bool loadBytes(const std::string& path, const uint8_t* data, size_t size, glm::vec3* playerPos = nullptr);

    // ---- Collapse, falling bodies and timed block changes ----
    // A block placed for a while: `tempBlock` stands until `timeLeft` runs out,
    // then `block` is restored, but only if the cell still holds `tempBlock`.
    struct WorldModifier {
        int x = 0, y = 0, z = 0;
        BlockType block = B_AIR;
        float timeLeft = 0.0f;
        BlockType tempBlock = B_AIR;
        // False when appended directly: the first tick takes the cell's block then.
        bool tempKnown = false;
    };
    static bool isCollapsible(BlockType b);
    void checkCollapse(int x, int y, int z);
    void tickFallingBlocks(float dt);
    // Where each body still falling would come to rest (lower bodies first,
    // the ones above stacking on them), by the same rule as the fall itself;
    // a body that would be lost, or over a column not loaded, has no place.
    std::vector<std::pair<glm::ivec3, BlockType>> restingPlacesOfFallingBlocks();
    void tickWorldModifiers(float dt);
    // Writes `temp` now and restores `restore` after `seconds`.
    void addTimedChange(int x, int y, int z, BlockType temp, BlockType restore, float seconds);

    // ================= members, in declaration order =================
    std::vector<glm::ivec3> starterHousePositions;
    std::vector<FallingBlock> fallingBlocks;
    SkyState sky;
    // The compute mesher is up: never-meshed chunks of plain cubes go to it
    // (gpuMeshQueue); the CPU mesh workers keep serving everything else.
    std::atomic<bool> gpuMeshActive{false};
    // Set by the compute mesher when it starts, never cleared (the function
    // itself checks gpuMeshActive): offers a first mesh, true when taken.
    std::atomic<bool (*)(World&, Chunk&)> offerFirstMesh{nullptr};

    // Writers (insert, remove, claim) hold chunkMutex; block reads find
    // chunks through chunks.lookup() in a ReadSection instead.
    ChunkMap chunks;
    mutable std::mutex chunkMutex;
    // Frees chunks already taken out of `chunks` once no lock-free reader can
    // still hold them, with the index tables replaced meanwhile (world/world.cpp).
    void freeUnlinkedChunks(const std::vector<Chunk*>& gone);

    std::vector<WorldModifier> worldModifiers;

    std::unordered_set<uint64_t> waterPendingKeys;
    std::vector<glm::ivec3> waterPending;
    std::mutex waterMutex;
    std::unordered_set<uint64_t> lavaPendingKeys;
    std::vector<glm::ivec3> lavaPending;
    std::mutex lavaMutex;

    std::vector<glm::ivec3> fallChecks;
    std::mutex fallCheckMutex;
    float fallAccum = 0.0f;
    // Timers of the world tick: ageing, bamboo and the empty-mesh check.
    float ageAccum = 0.0f;
    float bambooAccum = 0.0f;
    float stuckAccum = 0.0f;

    std::priority_queue<GenEntry, std::vector<GenEntry>, GenCmp> genQueue;
    std::mutex genMutex;
    std::condition_variable genCv;
    std::vector<std::thread> genThreads;
    std::vector<std::thread> meshThreads;
    std::thread fluidThread;
    // Set to stop the mesh workers alone.
    std::atomic<bool> meshWorkersStop{false};
    // g_renderDist as the workers see it, copied by the world tick.
    std::atomic<int> workerRenderDist{8};

    std::condition_variable fluidCv;
    std::mutex fluidMutex;

    std::deque<ChunkPos> remeshQueue;
    std::deque<ChunkPos> urgentRemeshQueue;
    std::mutex remeshMutex;
    std::condition_variable remeshCv;

    std::atomic<bool> running{true};
    std::atomic<int> playerChunkX{0};
    std::atomic<int> playerChunkZ{0};

    std::vector<RetiredChunkGL> glDeleteQueue;

    // Render state shared with the renderer.
    std::atomic<bool> grassDirty{true};
    // Set when uploads or unloads change which chunks have meshes; the render
    // pass rebuilds its visible lists and clears it.
    std::atomic<bool> visibleListsDirty{true};

    WorldConfig config;
    // The construct files of config.constructs, read once for this world.
    ConstructStore constructStore;

    std::vector<SkyIsland> skyIslands;  // under islandMutex
    mutable std::mutex islandMutex;

    // Block-entity maps; chests, furnaces and cauldrons have their own locks,
    // obelisks go under registrationMutex, the rest are main-thread only.
    std::unordered_map<glm::ivec3, ChestContents, IVec3Hash> chests;
    std::mutex chestMutex;
    std::unordered_map<glm::ivec3, FurnaceContents, IVec3Hash> furnaces;
    std::mutex furnaceMutex;
    std::unordered_map<glm::ivec3, CauldronContents, IVec3Hash> cauldrons;
    std::mutex cauldronMutex;
    std::unordered_map<glm::ivec3, BillboardData, IVec3Hash> billboards;
    std::unordered_map<glm::ivec3, ActionBlockData, IVec3Hash> actionBlocks;
    std::unordered_map<glm::ivec3, GuildBlockData, IVec3Hash> guildBlocks;
    std::unordered_map<glm::ivec3, ObeliskData, IVec3Hash> obelisks;
    std::unordered_map<glm::ivec3, DioramaData, IVec3Hash> dioramas;

    // Spawn slots, set once by the application shell before chunks are requested.
    std::function<void(glm::vec3)> onHouseNpcSpawn;
    std::function<void(const DungeonSpawnInfo&)> onDungeonSpawn;
    std::function<void(const FortressSpawnInfo&)> onFortressSpawn;
    std::function<void(glm::vec3)> onGolemSpawn;
    std::function<void(const CavernSpawnInfo&)> onCavernSpawn;
    std::function<void(const PirateSpawnInfo&)> onPirateSpawn;

    // Dungeon records registered by generation (keys from puzzleKey). Every
    // access, from any thread, holds registrationMutex; so do obelisks and
    // starterHousePositions.
    std::unordered_map<uint64_t, DungeonPuzzle> dungeonPuzzles;
    std::unordered_map<uint64_t, DungeonFloodRoom> floodRooms;
    std::unordered_map<uint64_t, MirrorPuzzle> mirrorPuzzles;
    std::vector<TrapCell> traps;
    std::mutex registrationMutex;
    // Structures whose inhabitants were reported; cleared when resetChunks
    // takes new settings, kept in the structures file.
    SpawnLedger spawnLedger;

    // Edited chunks that streamed out, packed, by position (editedMutex).
    struct EditedChunk {
        std::vector<uint8_t> packed;  // zlib of blocks, water and lava levels
        std::vector<std::pair<int, uint8_t>> meta;
    };
    std::unordered_map<ChunkPos, EditedChunk, ChunkPosHash> editedChunks;
    std::mutex editedMutex;

    // GL actions, installed by the renderer.
    WorldGLHooks glHooks;
    // Test seam: called after every finished mesh build (lod = far-distance
    // mesh), on the building thread; tools and tests watch meshing through
    // it, the game needs no watcher.
    std::function<void(Chunk&, bool lod)> onMeshBuilt;

    // Never-meshed chunks of plain cubes waiting for the compute mesher (under
    // remeshMutex); the renderer takes them from here.
    std::deque<ChunkPos> gpuMeshQueue;
    // Set by the world renderer: resetChunks calls it once the old chunks are
    // freed, so the renderer drops every list and record it keeps of them.
    std::function<void()> onChunksFreed;

    // While > 0, block writes collect the chunks to re-mesh instead of meshing
    // each one at once (a collapse cascade re-meshes every touched chunk once).
    int remeshDeferDepth = 0;
    std::vector<ChunkPos> deferredRemesh;
    void flushDeferredRemesh(RemeshBy by = RemeshBy::ThisThread);

    // Fluid queue key of a position.
    static uint64_t fluidKey(int x, int y, int z) {
        return static_cast<uint64_t>(static_cast<uint32_t>(x)) |
               (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 32) |
               (static_cast<uint64_t>(static_cast<uint16_t>(z)) << 48);
    }

private:
    void freeAllChunks();
    // Collapse cascade: an explicit stack replaces recursion through setBlock.
    bool inCollapse = false;
    std::vector<glm::ivec3> collapseStack;
    std::vector<glm::ivec3> collapseBatch;
    bool mustCollapse(int x, int y, int z);
};

// Outside the world's height and in unloaded chunks a cell reads as air.
inline BlockType World::getBlock(int x, int y, int z) {
    if (!inWorldHeight(y)) return B_AIR;
    ReadSection rs;
    const Chunk* c = chunks.findNear(floorDiv16(x), floorDiv16(z));
    return c ? c->get(cellIndex(x & 15, y, z & 15)) : B_AIR;
}

namespace world_detail {
// Solid or not, for every 16-bit kind (mods' kinds from 512 up are solid):
// one load per question, where the branches of a test on the kind would keep
// mispredicting on reads of random cells. 64 KiB, of which the kinds in use
// touch a few cache lines. Filled in world/solid_kinds.cpp.
extern const std::array<bool, 1 << 16> kSolidKind;
}  // namespace world_detail

inline bool World::isSolidType(BlockType b) { return world_detail::kSolidKind[b]; }

// Air (outside the world, unloaded) is not solid.
inline bool World::isSolid(int x, int y, int z) { return isSolidType(getBlock(x, y, z)); }

extern World* g_world;
