#include "items/cook_count.h"

#include <algorithm>
#include <climits>

#include "items/achievements.h"

int32_t g_cookCount = 0;

bool isCookedFood(ItemType item) {
    return item == IT_COOKED_FISH || item == IT_COOKED_MEAT || item == IT_COFFEE_HOT;
}

void countCookedTake(ItemType item, int count) {
    if (count < 1 || !isCookedFood(item)) return;
    g_cookCount = static_cast<int32_t>(std::min<int64_t>(int64_t{g_cookCount} + count, INT32_MAX));
    // A silent mark like the other counters' achievements: unlockAchievement
    // tells the other players once, on the change.
    if (g_cookCount >= COOKED_FOR_SEASONED_CHEF) unlockAchievement(ACH_SEASONED_CHEF);
}
