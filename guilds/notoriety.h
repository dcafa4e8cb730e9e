#pragma once
#include <cstdint>

// The local player's crimes and the notoriety figure made of them. Not
// saved: every process starts clean. Main thread only.
class NotorietyManager {
public:
    static NotorietyManager& get();

    int32_t humanKills = 0;
    int32_t pickpockets = 0;
    int32_t thefts = 0;
    float notoriety = 0.0f;  // 2 x humanKills + 0.5 x pickpockets + 1.5 x thefts

    // Makes the figure from the counters again; whoever raises a counter
    // calls it right after.
    void recompute();
};
