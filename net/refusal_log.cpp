/*
 * Writes a refused edit's text when the token bucket grants one and otherwise only counts it; the
 * next granted line reports that count and clears it.
 */
#include "net/refusal_log.h"

#include <algorithm>
#include <cstdio>

std::string RefusalLog::line(double now, uint32_t player, glm::ivec3 cell, bool placed, const char* why) {
    if (!budget_.take(now)) {
        ++held_;
        return {};
    }
    char buf[200];
    int n = std::snprintf(buf, sizeof buf, "Network: player %u's %s at (%d, %d, %d) refused (%s)", player,
                          placed ? "placement" : "break", cell.x, cell.y, cell.z, why ? why : "refused");
    // snprintf returns the length it wanted, so 260 is clamped to the 199 characters buf holds.
    std::string out(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
    if (held_ > 0) {
        n = std::snprintf(buf, sizeof buf, "; %zu more refused edit%s not shown", held_, held_ == 1 ? "" : "s");
        out.append(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
        held_ = 0;
    }
    return out;
}
