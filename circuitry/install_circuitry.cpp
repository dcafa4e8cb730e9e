#include "circuitry/install_circuitry.h"
#include <optional>
#include <string>

#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/station_hooks.h"
#include "body/camera.h"
#include "input/console/console_commands.h"
#include "input/construct_keys.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "body/camera.h"
#include "input/use/use_hooks.h"
#include "core/game_globals.h"
#include "items/player_inventory.h"
#include "items/vault_coins.h"
#include "world/world.h"

namespace {
// Cabinets, cartridges and the exhibit blocks: their records follow the
// blocks, the E key plays, cycles and reads them, and the station step runs
// the replays and the games once a frame.
void installArcadeAndExhibits() {
    UseHooks& u = g_useHooks;
    u.arcade = [](glm::ivec3 cell) -> std::optional<UseHooks::ArcadeView> {
        const ArcadeData* a = Circuitry::get().getArcade(cell);
        if (!a) return std::nullopt;
        return UseHooks::ArcadeView{a->playing, a->cartridge, a->score, a->bestScore};
    };
    u.adjacentCartridge = [](glm::ivec3 cell) {
        std::string name;
        Circuitry::get().findAdjacentCartridge(cell, name);
        return name;
    };
    u.arcadeInsertCoin = [](glm::ivec3 cell) { return Circuitry::get().arcadeInsertCoin(cell, g_vaultCoins); };
    u.cycleCartridge = [](glm::ivec3 cell) { return Circuitry::get().cycleCartridge(cell); };
    u.displayCase = [](glm::ivec3 cell) -> std::optional<UseHooks::DisplayCaseView> {
        const DisplayCaseData* d = Circuitry::get().getDisplayCase(cell);
        if (!d || (d->block == 0 && d->item == 0)) return std::nullopt;  // an empty case shows nothing
        return UseHooks::DisplayCaseView{d->label, static_cast<BlockType>(d->block), d->item, d->count};
    };
    u.guildAutoFillExhibits = [](glm::ivec3 chest) { Circuitry::get().guildAutoFillExhibits(chest, g_world); };
    g_inputHooks.stopArcade = [](glm::ivec3 cabinet) { Circuitry::get().stopArcade(cabinet); };

    g_stationDeviceHooks.ghostReplays = [](float dt) {
        if (!g_camera) return;
        Circuitry::get().stepGhostReplays(dt, g_camera->position, glm::radians(g_camera->yaw));
    };
    g_stationDeviceHooks.arcades = [](float dt) { Circuitry::get().tickArcades(dt); };
}
}  // namespace

void installCircuitry() {
    g_interactHooks.circuitryBlockPlaced = [](glm::ivec3 cell, BlockType b) {
        Circuitry::get().notifyBlockPlaced(cell, b);
    };
    g_interactHooks.circuitryBlockBroken = [](glm::ivec3 cell) { Circuitry::get().notifyBlockBroken(cell); };

    UseHooks& u = g_useHooks;
    u.isCircuitryBlock = [](BlockType b) { return Circuitry::isCircuitryBlock(b); };
    u.tryInteract = [](glm::ivec3 cell, BlockType b) { return Circuitry::get().tryInteract(cell, b); };
    u.tubePowered = [](glm::ivec3 cell) { return Circuitry::get().poweredTubes.count(cell) > 0; };
    u.toggleRelay = [](glm::ivec3 cell) { Circuitry::get().toggleRelay(cell); };
    u.relayOn = [](glm::ivec3 cell) {
        const auto& states = Circuitry::get().relayStates;
        auto it = states.find(cell);
        return it != states.end() && it->second;
    };
    u.wirelessBroadcast = [](glm::ivec3 cell, const std::string& msg) {
        Circuitry::get().wirelessBroadcast(cell, msg);
    };
    u.wirelessCycleChannel = [](glm::ivec3 cell) { Circuitry::get().wirelessCycleChannel(cell); };
    u.wirelessChannel = [](glm::ivec3 cell) { return Circuitry::get().wirelessGetChannel(cell); };

    g_blockEditHooks.smartRecordAt = [](glm::ivec3 cell) { return Circuitry::get().blockTypes.count(cell) > 0; };
    g_blockEditHooks.smartKind = [](BlockType b) { return Circuitry::carriesRecord(b); };

    u.tryOpenPeriphUI = [](glm::ivec3 cell, BlockType b) { return Circuitry::get().tryOpenPeriphUI(cell, b); };
    u.takeArcadeStart = [](glm::ivec3& cabinet) { return Circuitry::get().takeArcadeStart(cabinet); };

    // The terminal's input line and the peripheral panel (the terminal
    // window's keys and wheel are its screen's: ui/circuitry).
    InputHooks& in = g_inputHooks;
    in.terminalInput = [] { return &Circuitry::get().terminalInput; };
    in.closePeripheral = [] { Circuitry::get().periphOpen = false; };
    // The script editor's line being typed (the editors' keys, like the
    // terminal window's, are their screens').
    in.scriptEditLine = [] { return &Circuitry::get().editorLineText; };

    g_stationDeviceHooks.circuitry = [](float dt) { Circuitry::get().update(dt); };
    // The currency: the console's lotteries, the
    // exchange's proceeds and the shop screen's owner test all act on this
    // machine's own wallets.
    g_consoleHooks.lottery = [](const std::vector<std::string>& words) {
        return Circuitry::get().lotteryCommand(words);
    };
    u.activeWallet = [] { return Circuitry::get().activeAddress; };
    // The exchange collects into, and pays buy offers from, the same wallet.
    if (g_playerInv) {
        g_playerInv->walletActive = [] { return !Circuitry::get().activeAddress.empty(); };
        g_playerInv->walletPay = [](double btc) {
            Circuitry& c = Circuitry::get();
            return !c.activeAddress.empty() && c.btcDeduct(c.activeAddress, btc);
        };
    }

    installPlayerShops();
    installCameraDevices();
    installArcadeAndExhibits();
    installPortalsAndSatellites();
}

void setCircuitryWorld(World& w) {
    Circuitry& c = Circuitry::get();
    c.world = &w;
    c.readWorld = &w;
}
