#pragma once
#include <functional>

#include <glm/glm.hpp>

struct FrameContext;

// The frame calls the rules of its steps directly (app/frame_loop.cpp holds
// their order). What stays here are the seams: the NPC step, which a lower
// floor wires up, and the test seams, through which tests watch the frame's
// order, timers and passes without a world or a GL context. An empty test seam leaves the game's own road to run.
struct FrameHooks {
    using Step = std::function<void(float dt)>;
    using Work = std::function<void()>;
    using View = std::function<void(FrameContext&)>;

    // Update order
    Step abilityTimers;            // Test seam: ability timers, Chaos Surge strikes, chat ageing
    Work rebuildFullMap;           // Test seam: full-map texture, when dirty or every 0.15 s while open
    Step playerStep;               // Test seam: movement modifiers, movement, travel statistics
    Work sendOwnPosition;          // Test seam: every 0.05 s of wall time in multiplayer
    Work refreshMinimap;           // Test seam: every 0.3 s
    Work sendEquipment;            // Test seam: every 0.5 s of wall time in multiplayer
    Step spawnQueues;              // Test seam: the spawn-queue drain
    Step npcStep;                  // NPC update and NPC portals
    Work narratorWorldState;       // Test seam: every 300 s
    Step weatherAndSeason;         // Test seam: viewpoint, islands, climate, weather, calendar, danger region
    Work broadcastEnvironment;     // Test seam: host, every 1 s of wall time
    Step guildWars;                // Test seam: the guilds' wars
    Step guardAndCooldowns;        // Test seam: pickpocket and strike cooldowns
    Work cropGrowth;               // Test seam: every 30 s (the remainder carries over)

    // Render
    View frameMatrices;            // Test seam: projection, view, eye and the block at the eye
    // Test seam: true, with the drone's position, while the camera drone flies.
    std::function<bool(glm::vec3& position)> droneViewer;
    View droneView;                // Test seam: the drone's flight and its view
    std::function<bool(FrameContext&)> placedCameraView;  // Test seam: true when it rendered the frame
    View sceneLights;              // Test seam: lamp scan into the world's point lights
    View worldPass;                // Test seam: reflection, sky, world, weather, underwater overlay
    View creaturesPass;            // Test seam: creatures, effects, vehicles, the player's body
    View screensPass;              // Test seam: in-world terminals, televisions, arcades
    View hudStrip;                 // Test seam: hotbar and bottom HUD
    View hudPass;                  // Test seam: the 2D panel pass with the notices
};

extern FrameHooks g_frameHooks;

// Calls a slot when it is set.
template <class F, class... A> inline void callHook(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

// A test seam when a test set it, else the game's own road.
template <class F, class G, class... A> inline decltype(auto) seamOr(const F& seam, G&& road, A&&... args) {
    return seam ? seam(std::forward<A>(args)...) : road(std::forward<A>(args)...);
}
