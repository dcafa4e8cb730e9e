#pragma once
#include <functional>

#include <glm/glm.hpp>

struct FrameContext;

// Seams through which the frame reaches the rules of subsystems that plug into
// it. Each slot is set once at start-up by the code that owns the rule; an
// empty slot is skipped. The frame steps call them in their fixed order.
struct FrameHooks {
    using Step = std::function<void(float dt)>;
    using Work = std::function<void()>;
    using View = std::function<void(FrameContext&)>;

    // Update order
    Step abilityTimers;            // ability timers, Chaos Surge strikes, chat ageing
    Step joystickCursor;           // joystick-driven pointer
    Step fullMapPan;               // full-map panning while the map is open
    Work rebuildFullMap;           // full-map texture, when dirty or every 0.15 s while open
    Step playerStep;               // movement modifiers, movement, travel statistics
    Step ridingStep;               // surfboard, ridden creature, rowboat
    Step cartsAndBlobs;            // mine cart, balloon, hover blocks, carried blobs
    Step portals;                  // portals and gateways
    Work networkPoll;              // runs the installed packet handlers
    Work sendOwnPosition;          // every 0.05 s of wall time in multiplayer
    Step deathAndRespawn;
    Step spellEffects;             // wand, rainbow volley, void holes, slow fields, comets, skin
    Step playerConditions;         // falls, hops, hazards, bow, parry, combat and status timers
    Step explorationAndTerritory;  // exploration record, tournament, territory, fishing
    Step projectiles;              // projectiles, block effects, confetti, tornado pull
    Step stations;                 // furnaces, cauldron, circuitry, televisions, arcades
    Step tourismAndModFrames;
    Step questProgress;
    Work refreshMinimap;           // every 0.3 s
    Step playerUpkeep;             // upkeep, stats recomputation, worn items
    Work sendEquipment;            // every 0.5 s of wall time in multiplayer
    Work sendStats;                // every 0.5 s of wall time in multiplayer
    Work sendInventory;            // every 5 s of wall time in multiplayer
    Step spawnQueues;
    Step hordeAndEvents;
    Step npcStep;                  // NPC update and NPC portals
    Work bestiaryCheck;            // every 0.5 s while the player exists
    Work sendNpcSnapshots;         // host, every 0.1 s of wall time
    Step naviAndCoin;
    Work narratorWorldState;       // every 300 s
    Step narratorStep;
    Step weatherAndSeason;         // viewpoint, islands, climate, weather, calendar, danger region
    Work broadcastEnvironment;     // host, every 1 s of wall time
    Work broadcastCircuitry;       // host, every 10 s of wall time
    Step newYearRegrowth;
    Step societyAndSound;          // gossip, caravans, colonies, sound cues, handycam, pet battle
    Step dungeonsAndTraps;         // locked homes, puzzles, flood rooms, mirrors, traps, poison
    Step guildEconomy;             // blockade tax, colony economy
    Work guildExpansion;           // every 30 s while NPCs and the world exist
    Step worldBosses;
    Work guildVillages;            // every 60 s while NPCs and the world exist
    Work assignBuilders;           // every 30 s while NPCs exist
    Step villageWork;              // every frame while NPCs and the world exist: founding in progress
    Step guildWars;
    Step marketMentorsZones;       // market drift, mentor teaching, easter-egg zones
    std::function<void(int cx, int cz)> eggScan;  // every 8 s around the camera's chunk
    Step guardAndCooldowns;
    Work cropGrowth;               // every 30 s (the remainder carries over)
    Step achievementsAndFlashes;
    Work sendDayTime;              // host, every 1 s

    // Render
    View frameMatrices;            // projection, view, eye and the block at the eye
    // True, with the drone's position, while the camera drone flies.
    std::function<bool(glm::vec3& position)> droneViewer;
    View droneView;
    std::function<bool(FrameContext&)> placedCameraView;  // true when it rendered the frame
    View sceneLights;
    View worldPass;                // reflection, sky, world, weather, underwater overlay
    View creaturesPass;            // creatures, effects, vehicles, the player's body
    View screensPass;              // in-world terminals, televisions, arcades
    View hudStrip;                 // hotbar and bottom HUD
    View hudPass;                  // the 2D panel pass; draws the notices itself when set
};

extern FrameHooks g_frameHooks;

// Calls a slot when it is set.
template <class F, class... A> inline void callHook(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
