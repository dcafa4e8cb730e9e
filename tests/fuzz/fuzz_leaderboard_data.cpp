// Any bytes as the body of a leaderboard data packet (37): nothing reads past
// the end, no list grows past its announced count, and a board read back
// through the writer reads as the same board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/leaderboard_board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Leaderboard b;
    readLeaderboardBody(b, data, size);
    if (size > 0 && b.fish.size() > data[0]) std::abort();
    if (b.explorers.size() > 255) std::abort();
    const std::vector<uint8_t> again = encodeLeaderboardBody(b);
    Leaderboard c;
    readLeaderboardBody(c, again.data(), again.size());
    if (c.fish.size() != b.fish.size() || c.explorers.size() != b.explorers.size()) std::abort();
    for (size_t i = 0; i < b.fish.size(); ++i)
        if (c.fish[i].player != b.fish[i].player || c.fish[i].species != b.fish[i].species) std::abort();
    return 0;
}
