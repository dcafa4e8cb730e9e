#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/leaderboard.h"

class Network;

// The host's rules for the shared board and the one body (packet 37 after
// its type byte) that copies it to every machine.

constexpr size_t LEADERBOARD_KEEP = 10;
// Past 2^24 a float no longer names a block: nobody stands farther out.
constexpr float MAX_EXPLORER_DISTANCE = 16777216.0f;

// The longest fish a rod can bring up (the largest species size).
float maxFishSize();
// A size or distance the game can produce: finite, not negative, in range.
bool validFishSize(float size);
bool validExplorerDistance(float distance);

// The host's update for a catch / an exploration (values already checked);
// the announcement to make, "" for none.
std::string submitFish(Leaderboard& board, const std::string& player, float size, const std::string& species);
std::string submitExplorer(Leaderboard& board, const std::string& player, float distance);

// The body: fish count, per fish size, name, species; explorer count, per
// explorer distance, name (names zero-terminated, counts at most 255).
std::vector<uint8_t> encodeLeaderboardBody(const Leaderboard& board);
// The data handler: the board becomes what the body holds. A body cut short
// keeps what was read (a value cut short is 0, a name cut short ends at the
// end); nothing is read past the end.
void readLeaderboardBody(Leaderboard& board, const uint8_t* data, size_t length);

// Fills the submit and data slots and wraps the join slot (which must hold
// the join handling already): the host files each submission under the
// sender's registered name, refuses impossible values, announces records,
// sends everyone the board and rebuilds its own from the body it sent; a
// newcomer gets the board once, after its join handling.
void installLeaderboardHandlers(Network& net, Leaderboard& board);
