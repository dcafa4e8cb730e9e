#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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
// A catch the fishing rules can give: a species of the table with a size
// within its range, or the fallback Raw Fish at its one size.
bool possibleCatch(const std::string& species, float size);

// The longest name or species a body record keeps on the receiving side;
// the rest of an over-long one is skipped.
constexpr size_t LEADERBOARD_TEXT_MAX = 32;

// Seconds between two submissions of one kind that the host takes from one
// player: a catch takes longer than this to land, and the explorer check
// runs every 5 seconds.
constexpr double LEADERBOARD_SUBMIT_GAP = 3.0;
// The host's count of when each player last had a submission of each kind
// taken. Entries older than the gap are dropped as new ones come, so it
// holds no more than the players who submitted within the last gap.
class SubmitGate {
public:
    // True (and the time noted) when this player's last submission of this
    // kind was taken at least LEADERBOARD_SUBMIT_GAP seconds before now.
    bool allow(uint32_t player, uint8_t category, double now);
    size_t size() const { return last_.size(); }

private:
    std::unordered_map<uint64_t, double> last_;
};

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

// The board every machine keeps is g_leaderboard. The endpoint hands the
// host each submission under the sender's registered name (the host's own
// under the name it gives): the host takes only what the fishing and
// exploring rules allow (a player's at most once a LEADERBOARD_SUBMIT_GAP by
// the steps' clock; the host's own always), announces records and sends
// everyone the board. The host keeps its board as it stands and the body that
// copies it, encoded once per change; a newcomer gets that body once, after
// its join handling. Nothing happens on a machine that is not hosting.
void takeLeaderboardSubmission(Network& net, uint32_t sender, uint8_t category, float value,
                               const std::string& player, const std::string& detail);
void sendLeaderboardToNewcomer(Network& net, uint32_t id);
// The board from the host (packet 37's body): g_leaderboard becomes what it holds.
void readArrivedLeaderboard(const std::vector<uint8_t>& body);
// A new session's desk: no player's submission taken yet.
void openLeaderboardDesk();
