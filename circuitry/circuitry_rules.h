#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "world/block_type.h"

// The device rules a placed or broken block runs, the television text of a
// terminal and the shell rows of the devices and the currency. Each member is
// the circuitry's own function, which the circuitry calls on itself. Tests
// replace members to watch which rules a block kind runs and in what order,
// to record what a terminal sends to the televisions, and to answer a shell
// row without the devices behind it; they put the game's own back with
// `g_circuitryRules = CircuitryRules{};`.
struct CircuitryRules {
    using Place = std::function<void(Circuitry& c, glm::ivec3 pos, BlockType type)>;
    using Remove = std::function<void(Circuitry& c, glm::ivec3 pos)>;

    // Placement rules of the device kinds, run after the registry entry.
    Place placeGoldOrGateway = &Circuitry::placeGoldOrGateway;
    Place placePortal = &Circuitry::placePortal;
    Place placeSatelliteReceiver = [](Circuitry& c, glm::ivec3 pos, BlockType) { c.placeSatelliteReceiver(pos); };
    Place placeCameraDevice = &Circuitry::placeCameraDevice;
    Place placeShopChest = [](Circuitry&, glm::ivec3 pos, BlockType type) { placeShopChestForPlayer(pos, type); };
    Place placeExhibit = &Circuitry::placeExhibit;
    Place placeArcadePiece = &Circuitry::placeArcadePiece;
    // Removal rules, in the order they run.
    Remove removeTelevision = &Circuitry::removeTelevision;
    Remove removeArcadePiece = &Circuitry::removeArcadePiece;
    Remove removeExhibit = &Circuitry::removeExhibit;
    Remove removeShop = [](Circuitry&, glm::ivec3 pos) { removeShopChest(pos); };
    Remove removeSatelliteReceiver = &Circuitry::removeSatelliteReceiver;
    Remove removeCameraDevice = &Circuitry::removeCameraDevice;
    Remove removePortals = &Circuitry::removePortals;
    Remove removeGateway = &Circuitry::removeGateway;

    // A computer's latest screen text for the televisions on its network.
    std::function<void(Circuitry& c, glm::ivec3 computer, const std::string& text)> tvBroadcast =
        &Circuitry::tvBroadcast;

    // Shell rows of the camera and the currency: the computer, the words of
    // the line (word 0 the command). An empty reply passes the line on to
    // the shell's later rows.
    std::function<std::string(Circuitry& c, ComputerData& computer, const std::vector<std::string>& words)>
        cmdCamera = &Circuitry::cmdCamera;
    // The currency words; `word` is the lower-cased command word.
    std::function<std::string(Circuitry& c, ComputerData& computer, const std::string& word,
                              const std::vector<std::string>& words)>
        cmdBlockchain = &Circuitry::cmdBlockchain;
    // The shop command, given the words after "shop".
    std::function<std::string(Circuitry& c, const std::vector<std::string>& args)> cmdShop = &Circuitry::cmdShop;
};

extern CircuitryRules g_circuitryRules;
