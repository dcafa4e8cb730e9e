// Arcade cabinets and their cartridges: the records that follow the blocks,
// a game bought with a vault coin, the cartridge cycle and the frame step
// that runs every playing cabinet and refunds the games that failed.
#include <array>

#include "circuitry/arcade_natives.h"
#include "circuitry/cartridge_roms.h"
#include "circuitry/circuitry.h"
#include "core/notices.h"
#include "items/vault_coins.h"
#include "script/compiler.h"

const std::array<const char*, 5> Circuitry::CARTRIDGE_ROMS{"snake", "pong", "breakout", "dodge", "oracle"};

namespace {
// Every search beside a block visits the neighbours in this order.
constexpr std::array<glm::ivec3, 6> NEIGHBOURS{glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 0, 1),
                                               glm::ivec3(0, 0, -1), glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0)};

const char* romName(int32_t index) {
    return Circuitry::CARTRIDGE_ROMS[static_cast<size_t>(index >= 0 && index < 5 ? index : 0)];
}

}  // namespace

void Circuitry::placeArcadePiece(glm::ivec3 pos, BlockType type) {
    if (type == B_ARCADE_CABINET) {
        ArcadeData& a = recordAt(arcades, pos);
        std::string name;
        if (findAdjacentCartridge(pos, name)) a.cartridge = name;
    } else if (type == B_GAME_CARTRIDGE) {
        const char* name = romName(recordAt(cartridges, pos).romIndex);
        for (const glm::ivec3& d : NEIGHBOURS) {
            auto cab = arcades.find(pos + d);
            if (cab != arcades.end()) cab->second.cartridge = name;
        }
    }
}

void Circuitry::removeArcadePiece(glm::ivec3 pos) {
    arcades.erase(pos);
    cartridges.erase(pos);
}

bool Circuitry::findAdjacentCartridge(glm::ivec3 pos, std::string& name) {
    for (const glm::ivec3& d : NEIGHBOURS) {
        const glm::ivec3 n = pos + d;
        auto it = cartridges.find(n);
        // A cartridge that came with a loaded world gets its record from the
        // registry's first look at it.
        if (it == cartridges.end() && kindAt(n) == B_GAME_CARTRIDGE) it = cartridges.find(n);
        if (it == cartridges.end()) continue;
        name = romName(it->second.romIndex);
        return true;
    }
    return false;
}

std::string Circuitry::cycleCartridge(glm::ivec3 pos) {
    auto it = cartridges.find(pos);
    if (it == cartridges.end() && kindAt(pos) == B_GAME_CARTRIDGE) it = cartridges.find(pos);
    if (it == cartridges.end()) return "";
    CartridgeData& cart = it->second;
    cart.romIndex = ((cart.romIndex % 5) + 6) % 5;
    const std::string name = romName(cart.romIndex);
    for (const glm::ivec3& d : NEIGHBOURS) {
        auto cab = arcades.find(pos + d);
        if (cab == arcades.end()) continue;
        ArcadeData& a = cab->second;
        a.cartridge = name;
        if (a.playing) {
            a.playing = false;
            a.romLoaded = false;
        }
        // The game was swapped out, not failed: its coin is spent.
        a.refundPending = false;
        a.screen.fill(0xFF000000u);
    }
    return name;
}

ArcadeData* Circuitry::getArcade(glm::ivec3 pos) {
    auto it = arcades.find(pos);
    return it == arcades.end() ? nullptr : &it->second;
}

void Circuitry::stopArcade(glm::ivec3 pos) {
    if (ArcadeData* a = getArcade(pos)) {
        a->romLoaded = false;
        a->playing = false;
        a->refundPending = false;
    }
}

std::string Circuitry::arcadeInsertCoin(glm::ivec3 pos, int& coins) {
    ArcadeData& a = recordAt(arcades, pos);
    if (a.playing) return "Someone is already playing!";
    if (coins <= 0) return "Need 1 Gold Coin to play.";
    std::string name;
    if (findAdjacentCartridge(pos, name)) a.cartridge = name;
    if (a.cartridge.empty()) a.cartridge = "snake";
    coins -= 1;
    a.playing = true;
    a.refundPending = true;
    a.score = 0;
    a.playTime = 0.0f;
    a.frameCounter = 0;
    a.screen.fill(0xFF000000u);
    // A coin buys a fresh game: the last game's integers (its game-over
    // picture among them) do not carry over.
    a.state.fill(0);
    a.lastError.clear();
    a.vm = Script::VM();
    installArcadeNatives(a);
    a.romSource = romSourceFor(a.cartridge);
    Script::Compiler compiler;
    Script::CompileResult compiled = compiler.compile(a.romSource);
    if (!compiled.error.empty()) {
        a.playing = false;
        a.refundPending = false;
        a.romLoaded = false;
        coins += 1;
        return "ROM compile error: " + compiled.error;
    }
    a.romCode = std::move(compiled.code);
    a.romLoaded = true;
    return "";
}

void Circuitry::tickArcades(float dt) {
    for (auto& [pos, a] : arcades) {
        if (!a.playing || !a.romLoaded) continue;
        a.frameCounter += 1;
        a.playTime += dt;
        if (!a.vm.run(a.romCode)) {
            a.lastError = a.vm.error.empty() ? std::string("program stopped") : a.vm.error;
            a.playing = false;
            a.romLoaded = false;
        }
    }
    for (auto& [pos, a] : arcades) {
        if (a.lastError.empty() || !a.refundPending) continue;
        g_vaultCoins += 1;
        notifyFront("Arcade error: " + a.lastError + " (coin refunded)", 3.0f, 1.0f, 0.4f, 0.2f);
        a.lastError.clear();
        a.refundPending = false;
    }
}
