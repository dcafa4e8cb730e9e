#include "net/leaderboard.h"

#include <cstdlib>
#include <cstring>

#include "items/fish_species.h"

Leaderboard g_leaderboard;
FishingTournament g_tournament;

void FishingTournament::submit(const std::string& player, const FishCatch& c) {
    auto it = catches.find(player);
    if (it == catches.end()) {
        catches.emplace(player, c);
        return;
    }
    // An equal catch keeps the one that came first.
    if (c.size > it->second.size) it->second = c;
}

namespace {
bool fits(const FishSpecies& s, const char* word) { return std::strstr(s.water, word) != nullptr; }
}  // namespace

int pickFishSpecies(const char* word, int randValue) {
    if (!word) word = "";
    float total = 0.0f;
    for (const FishSpecies& s : FISH_SPECIES)
        if (fits(s, word)) total += s.weight;
    if (total <= 0.0f) return -1;
    float r = static_cast<float>(static_cast<double>(randValue) / 2147483648.0) * total;
    int last = -1;
    for (int i = 0; i < FISH_SPECIES_COUNT; ++i) {
        if (!fits(FISH_SPECIES[i], word)) continue;
        r -= FISH_SPECIES[i].weight;
        if (r <= 0.0f) return i;
        last = i;
    }
    // Rounding can leave a sliver of r: the last fitting species takes it, so
    // fresh water never yields a deep-water eel.
    return last;
}

int pickFishSpecies(const char* word) { return pickFishSpecies(word, std::rand()); }
