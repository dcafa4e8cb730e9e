/*
 * Weighs three crime counters into one figure: 2 kills, 1 pickpocket and 2 thefts give 7.5.
 */
#include "guilds/notoriety.h"

NotorietyManager& NotorietyManager::get() {
    static NotorietyManager instance;
    return instance;
}

void NotorietyManager::recompute() {
    notoriety = 2.0f * static_cast<float>(humanKills) + 0.5f * static_cast<float>(pickpockets) +
                1.5f * static_cast<float>(thefts);
}
