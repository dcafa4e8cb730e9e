#pragma once
#include <functional>

// The 44 achievements in their fixed order (the index is what the
// achievement packet carries and the order the player file keeps them in).
struct Achievement {
    const char* name;
    const char* description;
    bool unlocked;
};

constexpr int ACHIEVEMENT_TABLE_SIZE = 44;
extern Achievement g_achievements[ACHIEVEMENT_TABLE_SIZE];

// Unlocks an achievement. Only the change from locked to unlocked counts:
// then, in a multiplayer game, the unlock goes to the other players once.
// Returns true for that change; an unlocked or unknown index does nothing.
bool unlockAchievement(int index);

// How many of the table are unlocked.
int unlockedAchievementCount();

// Tells the other players of one unlock. Set by the multiplayer code, which
// sends only while the game is hosted or joined: the network sits above items.
extern std::function<void(int index)> g_sendAchievementUnlock;
