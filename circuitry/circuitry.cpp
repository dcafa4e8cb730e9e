// The circuitry object, its kind tables and the registry's reading of
// blocks that came with a loaded world.
#include "circuitry/circuitry.h"

#include <chrono>
#include <cstdio>

#include "circuitry/cartridge_roms.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/circuitry_rules.h"
#include "world/world.h"

CircuitryHooks g_circuitryHooks;
CircuitryRules g_circuitryRules;

// Built on the first call, which runs the constructor and so installs the default program source
// and clock.
Circuitry& Circuitry::get() {
    static Circuitry c;
    return c;
}

Circuitry::Circuitry() {
    romSourceFor = [](const std::string& name) { return std::string(cartridgeSource(name)); };
    // Wall-clock milliseconds since the Unix epoch, so the value can jump when the system time is
    // changed.
    nowMs = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
}

// Clearing blockTypes sends kindAt back to the world, so blocks are adopted afresh as they are
// met. The id counters return to 1 together with the tables they number.
void Circuitry::forgetWorld() {
    terminalOpen = periphOpen = cameraViewOpen = editorOpen = blueprintOpen = false;
    arcadeRequest = false;
    terminalIp.clear();
    terminalLines.clear();
    terminalInput.clear();
    terminalTab = 0;
    cameraViewName.clear();
    handycamCarried = handycamThrown = false;
    handycamCarriedName.clear();
    handycamMoveName.clear();
    handycamThrowTime = 0.0f;
    arcades.clear();
    cartridges.clear();
    ghostReplays.clear();
    displayCases.clear();
    poweredTubes.clear();
    wirelessChannels.clear();
    wirelessReceivers.clear();
    relayStates.clear();
    periphTabs.clear();
    editorLines.clear();
    scriptSources.clear();
    pendingEventOutput.clear();
    blockTypes.clear();
    televisions.clear();
    computers.clear();
    ipToPos.clear();
    posToIp.clear();
    terminalLastOutput.clear();
    networkIds.clear();
    networkMembers.clear();
    networkMacs.clear();
    triggerCommands.clear();
    leverStates.clear();
    buttonTimers.clear();
    shops.clear();
    zipFolders.clear();
    clearCameraRecords();
    satelliteReceivers.clear();
    satellites.clear();
    satelliteLinks.clear();
    nextSatelliteId = 1;
    balances.clear();
    activeAddress.clear();
    activeKey.clear();
    walletKeys.clear();
    miners.clear();
    pendingTxs.clear();
    chainHeight = 0;
    treasuryTotal = 0.0;
    treasuryLog.clear();
    proposals.clear();
    nextProposalId = 1;
    lotteries.clear();
    nextLotteryId = 1;
    clearPortalTables();
    tvCameraViews.clear();
    tvFeedTimer = 0.0f;
    clock = 0.0f;
}

// The ranges depend on the order of the BlockType enum: a kind inserted between two end values
// joins this group, and the groups below that share the range, without any edit here.
bool Circuitry::isCircuitryBlock(BlockType t) {
    return (t >= B_COPPER_WIRE && t <= B_BUTTON_BLOCK) || (t >= B_ZIP_FOLDER && t <= B_CAMERA) ||
           t == B_CINEMA_CAMERA || t == B_LEVER_ACTIVE || (t >= B_SCRIPT_TERMINAL && t <= B_DISPLAY_CASE);
}

bool Circuitry::isConducting(BlockType t) {
    return (t >= B_COPPER_WIRE && t <= B_COMPUTER_BLOCK) || (t >= B_VACUUM_TUBE && t <= B_MECHANICAL_RELAY_ON);
}

// Shares its first two ranges with isCircuitryBlock but names later kinds one by one, and adds the
// shop chest. A new circuitry kind past those ranges is no member until it is listed here.
bool Circuitry::isNetworkMember(BlockType t) {
    return (t >= B_COPPER_WIRE && t <= B_BUTTON_BLOCK) || (t >= B_ZIP_FOLDER && t <= B_CAMERA) ||
           t == B_SHOP_CHEST || t == B_CINEMA_CAMERA || t == B_LEVER_ACTIVE || t == B_SCRIPT_TERMINAL ||
           t == B_TELEVISION || t == B_ARCADE_CABINET;
}

// Judges the kind alone: a lever counts in both its forms, so a true result does not mean that it
// is switched on.
bool Circuitry::isSignalSource(BlockType t) {
    return t == B_COPPER_TORCH || t == B_TRIGGER_BLOCK || t == B_LEVER_BLOCK || t == B_BUTTON_BLOCK ||
           t == B_LEVER_ACTIVE;
}

bool Circuitry::isRegistryKind(BlockType t) {
    switch (t) {
        case B_GOLD_BLOCK: case B_PORTAL_A: case B_PORTAL_B: case B_GATEWAY_BLOCK: case B_WARP_PORTAL_A:
        case B_WARP_PORTAL_B: case B_SHOP_CHEST:
            return true;
        default:
            return isCircuitryBlock(t);
    }
}

// A narrower isRegistryKind: the six kinds listed are known to the registry but answer false,
// although adopt still gives the lit ones a timer.
bool Circuitry::carriesRecord(BlockType t) {
    switch (t) {
        case B_COPPER_WIRE: case B_COPPER_WIRE_LIT: case B_COPPER_LAMP: case B_COPPER_LAMP_LIT:
        case B_COPPER_TORCH: case B_GOLD_BLOCK:
            return false;
        default:
            return isRegistryKind(t);
    }
}

// The multiplier is odd, so different k give different h and therefore different texts. The
// leading 02 marks a locally administered address, and the last byte is the two low bytes of k
// combined by XOR. For k = 1 the result is 02:9E:37:79:B1:01.
std::string Circuitry::macText(int32_t k) {
    const uint32_t h = static_cast<uint32_t>(k) * 0x9E3779B1u;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", 2u, h >> 24, (h >> 16) & 0xFFu, (h >> 8) & 0xFFu,
                  h & 0xFFu, static_cast<unsigned>((k & 0xFF) ^ ((k >> 8) & 0xFF)));
    return buf;
}

// Changes the table and, if there is one, the world, but creates no device record as adopt does.
// Setting B_AIR leaves an entry, from which kindAt then answers without reading the world.
void Circuitry::setKind(glm::ivec3 pos, BlockType type) {
    blockTypes[pos] = type;
    if (world) world->setBlock(pos.x, pos.y, pos.z, type, 255);
}

// The table wins over the world. B_AIR means nothing the registry knows, not necessarily empty
// space, and such a result is not remembered. A first look at a registry block adopts it, so this
// read can add entries to several tables.
BlockType Circuitry::kindAt(glm::ivec3 pos) {
    auto it = blockTypes.find(pos);
    if (it != blockTypes.end()) return it->second;
    if (!readWorld) return B_AIR;
    const BlockType b = readWorld->getBlock(pos.x, pos.y, pos.z);
    if (!isRegistryKind(b)) return B_AIR;
    adopt(pos, b);
    return b;
}

void Circuitry::adopt(glm::ivec3 pos, BlockType type) {
    // Entered before any record is made, so a kindAt for this cell during the calls below finds it
    // instead of adopting it again.
    blockTypes[pos] = type;
    switch (type) {
        case B_COPPER_WIRE_LIT: case B_COPPER_LAMP_LIT:
            // Lit by a source we have not met yet, or generated lit: lit until
            // a switch-off walk says otherwise.
            activationTimers.try_emplace(pos, -1.0f);
            break;
        case B_COMPUTER_BLOCK:
            if (!computers.count(pos)) computers[pos].pos = pos;
            break;
        case B_LEVER_BLOCK: case B_LEVER_ACTIVE:
            // The block's form supplies the starting state, on for B_LEVER_ACTIVE; try_emplace
            // leaves an existing state alone. The relay case works the same way.
            leverStates.try_emplace(pos, type == B_LEVER_ACTIVE);
            break;
        case B_BUTTON_BLOCK:
            buttonTimers.try_emplace(pos, 0.0f);
            break;
        case B_MECHANICAL_RELAY: case B_MECHANICAL_RELAY_ON:
            relayStates.try_emplace(pos, type == B_MECHANICAL_RELAY_ON);
            break;
        case B_WIRELESS_RECEIVER:
            // Receivers go into a set of their own besides the channel table they share with
            // transmitters; a channel already set is kept and a new one starts at 0.
            wirelessReceivers.insert(pos);
            wirelessChannels.try_emplace(pos, 0);
            break;
        case B_WIRELESS_TRANSMITTER:
            wirelessChannels.try_emplace(pos, 0);
            break;
        case B_ARCADE_CABINET: case B_GAME_CARTRIDGE:
            placeArcadePiece(pos, type);  // keeps a record that was there already
            break;
        case B_EXHIBIT_DIORAMA: case B_DISPLAY_CASE:
            placeExhibit(pos, type);
            break;
        case B_CAMERA: case B_TELEVISION:
            placeCameraDevice(pos, type);  // keeps a record that was there already
            break;
        case B_HANDYCAM: {
            // A handycam that came with the world is a fresh one: a carried
            // handycam's pending move belongs to the block it is set down as.
            const std::string moving = std::move(handycamMoveName);
            // A moved-from string has no specified content, so it is emptied explicitly before
            // placeCameraDevice runs.
            handycamMoveName.clear();
            placeCameraDevice(pos, type);
            // Put back so that the pending move still applies to the next handycam that is set
            // down.
            handycamMoveName = moving;
            break;
        }
        // Other kinds, such as unlit wire or a torch, need no more than their blockTypes entry.
        default:
            break;
    }
}
