#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "script/script_subscription.h"
#include "world/block_type.h"

// Seams of the circuitry's devices and screens: each device fills its
// placement and removal rules and its share of the tick when it arrives. An
// empty slot is a device that is not built, and its step does nothing.
struct ComputerData;

struct CircuitryHooks {
    using Place = std::function<void(glm::ivec3 pos, BlockType type)>;
    using Remove = std::function<void(glm::ivec3 pos)>;
    using Step = std::function<void(float dt)>;

    // Placement rules of the device kinds, run after the registry entry.
    Place placeGoldOrGateway, placePortal, placeSatelliteReceiver, placeCameraDevice,
        placeShopChest, placeExhibit, placeArcadePiece;
    // Removal rules, in the order they run.
    Remove removeTelevision, removeArcadePiece, removeExhibit, removeShop, removeSatelliteReceiver,
        removeCameraDevice, removePortals, removeGateway;
    // Device steps of the tick, in the order they run (live feeds and the
    // thrown handycam after the clock).
    Step satellites, handycamCapture, cameras, teleportCooldowns, gatewayTimers, liveFeeds, thrownHandycam;
    // The peripheral tabs of the terminal just opened.
    std::function<void()> rebuildPeriphTabs;
    // The mod loader's table of script-event subscriptions, which the Script
    // Terminal's "/on" blocks fill and its editor counts; null when the game
    // has no mod loader.
    std::function<ScriptSubscriptionMap*()> scriptSubscriptions;
    // A computer's latest screen text for the televisions on its network.
    std::function<void(glm::ivec3 computer, const std::string& text)> tvBroadcast;

    // Shell rows of the devices and the currency: the computer, the words of
    // the line (word 0 the command). An empty reply passes the line on to
    // the shell's later rows, as an empty slot does.
    using Command = std::function<std::string(ComputerData& computer, const std::vector<std::string>& words)>;
    Command cmdCamera, cmdHandycam, cmdSat;
    // The currency words; `word` is the lower-cased command word.
    std::function<std::string(ComputerData& computer, const std::string& word, const std::vector<std::string>& words)>
        cmdBlockchain;
    // The shop command, given the words after "shop".
    std::function<std::string(const std::vector<std::string>& args)> cmdShop;
};

extern CircuitryHooks g_circuitryHooks;
