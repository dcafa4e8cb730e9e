// Smart blocks placed and broken: the registry and the records each kind
// carries follow the blocks, and networks are rebuilt after any member kind
// comes or goes.
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_rules.h"

// Covers placing over a cell that is already registered. Whether the old kind was a network member
// is noted before the entry changes, because replacing a member alters the network even when the
// new block is none.
void Circuitry::notifyBlockPlaced(glm::ivec3 pos, BlockType type) {
    auto old = blockTypes.find(pos);
    const bool wasMember = old != blockTypes.end() && isNetworkMember(old->second);
    if (!isRegistryKind(type)) {
        // The registry keeps circuitry kinds only; a plain block over a
        // registered cell just ends the entry.
        if (old != blockTypes.end()) blockTypes.erase(old);
        if (wasMember) rebuildNetworks();
        return;
    }
    blockTypes[pos] = type;
    const CircuitryRules& r = g_circuitryRules;
    switch (type) {
        case B_COPPER_TORCH:
            propagateSignal(pos, "");
            break;
        case B_COMPUTER_BLOCK: {
            // A new record replaces whatever the cell held, so a computer placed here never takes
            // over an earlier one's contents.
            ComputerData fresh;
            fresh.pos = pos;
            computers[pos] = std::move(fresh);
            break;
        }
        case B_LEVER_BLOCK:
            // Assigned rather than tried, so the lever starts off even if an old state remained.
            leverStates[pos] = false;
            break;
        case B_BUTTON_BLOCK:
            buttonTimers[pos] = 0.0f;
            break;
        case B_MECHANICAL_RELAY:
        case B_MECHANICAL_RELAY_ON:
            // Unlike the lever, a relay keeps a state already stored for its cell; only a missing
            // one is taken from the kind, true for the ON block.
            relayStates.try_emplace(pos, type == B_MECHANICAL_RELAY_ON);
            break;
        case B_WIRELESS_TRANSMITTER:
            wirelessChannels.try_emplace(pos, 0);
            break;
        case B_WIRELESS_RECEIVER:
            wirelessReceivers.insert(pos);
            // Transmitters and receivers share one channel map, starting at 0 unless the cell has
            // a channel already; the separate set tells which cells receive.
            wirelessChannels.try_emplace(pos, 0);
            break;
        case B_GOLD_BLOCK: case B_GATEWAY_BLOCK:
            r.placeGoldOrGateway(*this, pos, type);
            break;
        case B_PORTAL_A: case B_PORTAL_B: case B_WARP_PORTAL_A: case B_WARP_PORTAL_B:
            r.placePortal(*this, pos, type);
            break;
        case B_ZIP_FOLDER: placeZipFolder(pos); break;
        case B_SATELLITE_RECEIVER:
            r.placeSatelliteReceiver(*this, pos, type);
            break;
        case B_HANDYCAM: case B_CAMERA: case B_TELEVISION:
            r.placeCameraDevice(*this, pos, type);
            break;
        case B_SHOP_CHEST: r.placeShopChest(*this, pos, type); break;
        case B_EXHIBIT_DIORAMA: case B_DISPLAY_CASE:
            r.placeExhibit(*this, pos, type);
            break;
        case B_ARCADE_CABINET: case B_GAME_CARTRIDGE:
            r.placeArcadePiece(*this, pos, type);
            break;
        default:
            break;
    }
    // One rebuild after the record is in place serves both the kind that went and the one that
    // came.
    if (wasMember || isNetworkMember(type)) rebuildNetworks();
}

// Clears the cell from each table by position, not by registered kind, so records are dropped even
// where the registry had no entry and the kind counts as B_AIR.
void Circuitry::notifyBlockBroken(glm::ivec3 pos) {
    auto old = blockTypes.find(pos);
    const BlockType kind = old == blockTypes.end() ? B_AIR : old->second;
    if (old != blockTypes.end()) blockTypes.erase(old);
    activationTimers.erase(pos);
    bool rebuild = isNetworkMember(kind);
    if (computers.count(pos)) {
        auto ip = posToIp.find(pos);
        if (ip != posToIp.end()) {
            // The address must be freed first, while the iterator that supplies it is still valid.
            ipToPos.erase(ip->second);
            posToIp.erase(ip);
        }
        computers.erase(pos);
        rebuild = true;
    }
    auto lever = leverStates.find(pos);
    // Either the registered kind or the stored state can show that the lever was on. Both are read
    // before the state is erased, as the power cut further down depends on the answer.
    const bool leverOn = kind == B_LEVER_ACTIVE || (lever != leverStates.end() && lever->second);
    if (lever != leverStates.end()) leverStates.erase(lever);
    buttonTimers.erase(pos);
    networkIds.erase(pos);
    triggerCommands.erase(pos);
    relayStates.erase(pos);
    wirelessChannels.erase(pos);
    wirelessReceivers.erase(pos);
    const CircuitryRules& r = g_circuitryRules;
    // These removals run whatever the kind was, so each must cope with a cell it holds nothing
    // for.
    r.removeTelevision(*this, pos);
    r.removeArcadePiece(*this, pos);
    r.removeExhibit(*this, pos);
    r.removeShop(*this, pos);
    removeZipFolder(pos);
    r.removeSatelliteReceiver(*this, pos);
    r.removeCameraDevice(*this, pos);
    r.removePortals(*this, pos);
    r.removeGateway(*this, pos);
    // The wires a torch or a lever that was on kept lit go dark with it.
    if (kind == B_COPPER_TORCH || leverOn) deactivateNetwork(pos);
    // Runs last, with the block's records gone, so the new networks are formed without it. A
    // computer record forces this even when the registry did not know the block.
    if (rebuild) rebuildNetworks();
}
