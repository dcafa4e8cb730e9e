#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "world/block_type.h"

// Seams of the circuitry's devices and screens: each device fills its
// placement and removal rules and its share of the tick when it arrives. An
// empty slot is a device that is not built, and its step does nothing.
struct CircuitryHooks {
    using Place = std::function<void(glm::ivec3 pos, BlockType type)>;
    using Remove = std::function<void(glm::ivec3 pos)>;
    using Step = std::function<void(float dt)>;

    // Placement rules of the device kinds, run after the registry entry.
    Place placeGoldOrGateway, placePortal, placeZipFolder, placeSatelliteReceiver, placeCameraDevice,
        placeShopChest, placeExhibit, placeArcadePiece;
    // Removal rules, in the order they run.
    Remove removeTelevision, removeArcadePiece, removeExhibit, removeShop, removeZipFolder,
        removeSatelliteReceiver, removeCameraDevice, removePortals, removeGateway;
    // Device steps of the tick, in the order they run (live feeds and the
    // thrown handycam after the clock).
    Step satellites, handycamCapture, cameras, teleportCooldowns, gatewayTimers, liveFeeds, thrownHandycam;
    // The peripheral tabs of the terminal just opened.
    std::function<void()> rebuildPeriphTabs;
};

extern CircuitryHooks g_circuitryHooks;
