#pragma once
#include <map>
#include <string>
#include <vector>

// The shared leaderboard's records and the local fishing tournament.

struct FishCatch {
    std::string player;
    std::string species;  // a species name, or "Raw Fish"
    float size = 0.0f;    // centimetres; the ranking key
};

struct ExplorerRecord {
    std::string player;     // one record per player
    float distance = 0.0f;  // horizontal blocks from the spawn point (0, 0)
};

// The host's board, copied to every player: the largest fish and the players
// who went farthest. It is not saved; an offline game keeps it empty.
struct Leaderboard {
    std::vector<FishCatch> fish;
    std::vector<ExplorerRecord> explorers;
};
extern Leaderboard g_leaderboard;

// A timed contest kept on this machine only: the local player's best catch
// per player name while it runs, and the winner found when it ends.
struct FishingTournament {
    bool active = false;
    float secondsLeft = 0.0f;
    std::string winnerName;
    float winnerSize = 0.0f;
    std::string winnerSpecies;
    std::map<std::string, FishCatch> catches;  // by player name, in name order

    // Keeps the catch when the player has none yet or it is strictly larger.
    void submit(const std::string& player, const FishCatch& c);
};
extern FishingTournament g_tournament;

// A species index of FISH_SPECIES whose water word contains `word` (the empty
// word fits all), drawn by weight with `randValue` (a rand() draw); -1 when
// none fits.
int pickFishSpecies(const char* word, int randValue);
// The same with the standard library's rand().
int pickFishSpecies(const char* word);
