#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/leaderboard_board.h"
#include "net/network.h"

// The board's steps the endpoint takes and the host's clock for the
// submission gap. Every member is the game's own, and the endpoint calls it as
// it stands; tests replace members to record a submission, to keep a second
// endpoint's copy of the board apart from the host's, or to set the clock,
// and put the game's own back with `g_leaderboardSteps = LeaderboardSteps{};`.
struct LeaderboardSteps {
    // A submission as the endpoint has it (the sender's id, 0 for the host's own).
    std::function<void(Network& net, uint32_t sender, uint8_t category, float value, const std::string& player,
                       const std::string& detail)>
        submission = takeLeaderboardSubmission;
    // The board's body as it arrives from the host.
    std::function<void(const std::vector<uint8_t>& body)> arrived = readArrivedLeaderboard;
    // Seconds, for the gap between one player's submissions.
    std::function<double()> clock = networkSteadyNow;
};
extern LeaderboardSteps g_leaderboardSteps;
