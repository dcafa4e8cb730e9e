#pragma once
// A script block a Script Terminal subscribed to a game event, and the table
// of them by event name. The mod loader keeps the table and runs the blocks
// when their event fires; the terminal's runner fills it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

struct ScriptSubscription {
    std::string event;   // as written after "/on"
    std::string script;  // the block's lines, each followed by "\n"
    std::string name;    // the name written, or "sub_" + a number
    // The terminal whose text made it: its output goes there, and running
    // that text again replaces it instead of adding a copy.
    glm::ivec3 terminal{0};
    // Unnamed blocks are told apart by their order among the unnamed blocks
    // of the same event in their text; -1 for a named block.
    int32_t unnamedOrder = -1;
};

// Event name to its subscriptions in registration order.
using ScriptSubscriptionMap = std::unordered_map<std::string, std::vector<ScriptSubscription>>;

// An event runs at most this many blocks, so repeated runs of many
// terminals cannot make one busy event stall the frame.
constexpr size_t MAX_SUBSCRIPTIONS_PER_EVENT = 32;
