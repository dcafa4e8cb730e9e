#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "net/packets.h"

// What the game does with what arrives from other machines, and how the host
// judges what players send: each endpoint holds its own table (Network::hooks),
// filled by the game's start-up wiring. Called inside Network::poll (and by
// the senders for the host's own events); until filled, a slot does nothing or
// gives the answer its comment names.
struct NetworkHooks {
    // A Shop Chest's placement also carries its placer's wallet.
    std::function<void(const PktBlockPlace&)> blockPlaceHandler = [](const PktBlockPlace&) {};
    std::function<void(int32_t x, int32_t y, int32_t z)> blockBreakHandler = [](auto&&...) {};
    std::function<void(const PktWorldSync&)> worldSyncHandler = [](const PktWorldSync&) {};
    std::function<void(const std::vector<NpcSnapshot>&)> npcSnapshotHandler = [](const std::vector<NpcSnapshot>&) {};
    std::function<void(uint32_t npcIndex, float damage, uint32_t attacker)> npcDamageHandler =
        [](auto&&...) {};
    std::function<void(uint32_t target, float damage, uint32_t attacker)> playerDamageHandler =
        [](auto&&...) {};
    // A chat line as its fields (channel, speaker, target, text), cut to its limits.
    std::function<void(const PktChat&)> chatHandler = [](const PktChat&) {};
    // A terminal command typed on another machine (sender: its player id on
    // the host, 0 on a client, where the host already judged it). True when
    // it was accepted: the host passes on only what it accepted, and until
    // filled everything is passed on.
    std::function<bool(uint32_t sender, const PktCircuitCommand& command)> circuitCommandHandler =
        [](auto&&...) { return true; };
    std::function<void(uint8_t weather)> weatherHandler = [](uint8_t) {};
    std::function<void(uint8_t season, int16_t day)> seasonHandler = [](auto&&...) {};
    std::function<void(const PktPlayerAction&)> playerActionHandler = [](const PktPlayerAction&) {};
    std::function<void(const PktHologramSync&)> hologramHandler = [](const PktHologramSync&) {};
    std::function<void(const PktTradeOffer&)> tradeOfferHandler = [](const PktTradeOffer&) {};
    std::function<void(const PktTradeResponse&)> tradeResponseHandler = [](const PktTradeResponse&) {};
    std::function<void(const std::vector<uint8_t>&)> circuitStateHandler = [](const std::vector<uint8_t>&) {};
    std::function<void(uint32_t playerId, uint8_t achievement)> achievementHandler = [](auto&&...) {};
    // The fishing packet as sent (18 bytes).
    std::function<void(const uint8_t* packet, size_t length)> fishingHandler = [](auto&&...) {};
    std::function<void(uint32_t playerId, uint8_t emote)> emoteHandler = [](auto&&...) {};
    std::function<void(const PktProjectileSpawn&)> projectileHandler = [](const PktProjectileSpawn&) {};
    std::function<void(const PktPlayerStats&)> playerStatsHandler = [](const PktPlayerStats&) {};
    // Every player's bag snapshot as the host relays it (the host's own too).
    // Nothing of the game reads another player's bag yet (on the waiting list).
    std::function<void(uint32_t sender, const std::vector<uint8_t>& payload)> relayHandler =
        [](auto&&...) {};
    std::function<void(const std::string& text)> gameEventHandler = [](const std::string&) {};
    std::function<void(const PktNpcSpawn&)> npcSpawnHandler = [](const PktNpcSpawn&) {};
    std::function<void(uint32_t npcId)> npcKilledHandler = [](uint32_t) {};
    std::function<void(float timeOfDay)> dayTimeHandler = [](float) {};
    std::function<void(uint32_t playerId, const std::string& name)> playerJoinHandler =
        [](auto&&...) {};
    // The leave of a player the host admitted (on the host, at its
    // disconnect); a peer that never was one leaves unheard.
    std::function<void(uint32_t playerId, const std::string& name)> playerLeaveHandler =
        [](auto&&...) {};
    std::function<void(uint32_t playerId, const std::string& giver, uint8_t status, uint8_t step,
                       const std::vector<uint16_t>& progress)>
        questSyncHandler = [](auto&&...) {};
    std::function<void(uint32_t playerId, const std::vector<std::string>& mods)> clientModListHandler =
        [](auto&&...) {};
    std::function<void(const std::vector<std::string>& mods)> modListHandler = [](const std::vector<std::string>&) {};
    // The later types' slots: a chunk the host sends a newcomer, the host's
    // protection copy, a console line typed on a client and the host's answer,
    // and the admin teleport and role change a client acts on.
    std::function<void(const PktChunkData&)> chunkDataHandler = [](const PktChunkData&) {};
    std::function<void(const PktProtectionCopy&)> protectionCopyHandler = [](const PktProtectionCopy&) {};
    std::function<void(uint32_t playerId, const std::string& line)> hostCommandHandler =
        [](auto&&...) {};
    std::function<void(const std::string& lines)> hostReplyHandler = [](const std::string&) {};
    // A client told by its host that a placement it sent was refused (the
    // cell's true block follows as a block packet).
    std::function<void(const PktPlaceRefused&)> placeRefusedHandler = [](const PktPlaceRefused&) {};
    std::function<void(const PktTeleport&)> teleportHandler = [](const PktTeleport&) {};
    std::function<void(uint8_t role)> roleChangeHandler = [](uint8_t) {};
    // A client told by its host why it is being disconnected (after the line
    // on standard output).
    std::function<void(const std::string& reason)> kickHandler = [](const std::string&) {};
    // A client whose connection to the host ended (a kick's included), after
    // the endpoint has forgotten the host.
    std::function<void()> hostLostHandler = [] {};

    // The host's judge of a block edit a player sent, after the checks the
    // endpoint makes itself (a known block, y in 0..255, the cell within
    // Network::EDIT_REACH of the sender's last reported eye): true to apply
    // and pass it on; `block` is the placed block, null for a break. Until
    // filled: those checks alone decide.
    std::function<bool(uint32_t playerId, glm::ivec3 cell, const uint16_t* block)> hostMayEdit =
        [](auto&&...) { return true; };
    // The block the host has at a cell, sent back to the author of a refused
    // edit so its world does not drift; none when the host does not hold the
    // cell's chunk (a guess would damage the author's world). Until filled:
    // none, and nothing is sent back.
    std::function<std::optional<uint16_t>(glm::ivec3 cell)> hostBlockAt = [](glm::ivec3) {
        return std::optional<uint16_t>();
    };
    // Every chunk a newcomer must have to stand in the host's world (the
    // chunks changed since generation), sent after its world sync; until
    // filled, none.
    std::function<std::vector<PktChunkData>()> joinChunks = [] { return std::vector<PktChunkData>(); };
    // The host's judge of a blow one player aims at another (packet 13),
    // after the endpoint's own checks: true when both stand where players
    // may fight and the target is within reach. Until filled: refused, since
    // nobody said anyone may fight.
    std::function<bool(uint32_t attacker, uint32_t target)> hostMayStrikePlayer = [](auto&&...) {
        return false;
    };

    // The host's admission of a named newcomer, run before anyone hears of it
    // (after the name's own checks): the proof of identity its hello carried,
    // if any; an empty answer admits, any other text is the kick's reason.
    // Until filled: everyone with a valid, unused name is admitted.
    std::function<std::string(uint32_t playerId, const std::string& name,
                              const std::optional<std::array<uint8_t, PKT_HELLO_PROOF_BYTES>>& proof)>
        admitPlayer = [](auto&&...) { return std::string(); };
};
