#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "script/script_subscription.h"
#include "world/block_type.h"

// Seams of the circuitry. The devices' placement and removal rules, the shell
// rows of the devices and the currency and the television text are the
// circuitry's own functions, which it calls directly; tests may set these
// slots to watch them. The script subscriptions belong to the mod loader
// above, which fills its slot at start-up.
struct ComputerData;

struct CircuitryHooks {
    using Place = std::function<void(glm::ivec3 pos, BlockType type)>;
    using Remove = std::function<void(glm::ivec3 pos)>;

    // Test seam: placement rules of the device kinds, run after the registry
    // entry; the game runs its own rule when a slot is empty.
    Place placeGoldOrGateway, placePortal, placeSatelliteReceiver, placeCameraDevice,
        placeShopChest, placeExhibit, placeArcadePiece;
    // Test seam: removal rules, in the order they run; the game runs its own
    // rule when a slot is empty.
    Remove removeTelevision, removeArcadePiece, removeExhibit, removeShop, removeSatelliteReceiver,
        removeCameraDevice, removePortals, removeGateway;
    // The mod loader's table of script-event subscriptions, which the Script
    // Terminal's "/on" blocks fill and its editor counts; null when the game
    // has no mod loader.
    std::function<ScriptSubscriptionMap*()> scriptSubscriptions;
    // Test seam: a computer's latest screen text for the televisions on its
    // network; the game's own broadcast when empty.
    std::function<void(glm::ivec3 computer, const std::string& text)> tvBroadcast;

    // Shell rows of the camera and the currency: the computer, the words of
    // the line (word 0 the command). An empty reply passes the line on to
    // the shell's later rows.
    using Command = std::function<std::string(ComputerData& computer, const std::vector<std::string>& words)>;
    // Test seam: the camera row; the game's own when empty.
    Command cmdCamera;
    // Test seam: the currency words; `word` is the lower-cased command word.
    // The game's own when empty.
    std::function<std::string(ComputerData& computer, const std::string& word, const std::vector<std::string>& words)>
        cmdBlockchain;
    // Test seam: the shop command, given the words after "shop"; the game's
    // own when empty.
    std::function<std::string(const std::vector<std::string>& args)> cmdShop;
};

extern CircuitryHooks g_circuitryHooks;
