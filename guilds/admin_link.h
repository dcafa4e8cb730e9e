#pragma once
// How the admin commands reach the players of a hosted game. The network sits
// above this floor, so the host's start-up wiring fills these; until then the
// game does not host and nothing is sent (the questions answer no, a move
// reaches nobody; an empty kick, role or broadcast slot is skipped).
#include <cstdint>
#include <functional>
#include <string>

#include "guilds/permissions.h"

struct AdminLinkHooks {
    // Whether this game hosts a multiplayer game.
    std::function<bool()> hosting = [] { return false; };
    // Each of the next three answers true only when the packet went to the
    // connected player of that id.
    // The kick packet with its reason, then the connection closed (reset when
    // the player has not let go after a while).
    std::function<bool(uint32_t peerId, const std::string& reason)> kick;
    std::function<bool(uint32_t peerId, float x, float y, float z)> teleport = [](auto&&...) {
        return false;
    };
    std::function<bool(uint32_t peerId, PlayerRole role)> roleChange;
    // The admin's message to every player, shown as a broadcast line.
    std::function<void(const std::string& message)> broadcastChat;
};
extern AdminLinkHooks g_adminLinkHooks;
