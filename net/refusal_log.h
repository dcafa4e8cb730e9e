#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "net/token_bucket.h"

// The host's line about a player's edit it refused. A hostile client can
// send thousands of edits a second, so the lines come in a burst of BURST,
// then RATE a second; the ones held back are counted in the next line shown.
class RefusalLog {
public:
    static constexpr double BURST = 5.0;
    static constexpr double RATE = 1.0;
    // The line for this refusal at `now` (seconds of a steady clock), or an
    // empty string when it is held back. `placed`: a placement, else a break.
    std::string line(double now, uint32_t player, glm::ivec3 cell, bool placed, const char* why);
    size_t heldBack() const { return held_; }

private:
    TokenBucket budget_{RATE, BURST};
    size_t held_ = 0;
};
