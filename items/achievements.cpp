/*
 * Holds the achievement table with its unlocked flags and the single path that turns a flag on.
 * Game code reports an index to unlockAchievement, which flips the flag once and then calls the
 * hook, if one is set, so that others can be told. The flags in the table are the only state, and
 * the count is worked out from them on request.
 */
#include "items/achievements.h"


// Rows are found by position alone: "First Blood" is 0 and "The Completionist" is 43. Moving a row
// changes what an index already stored or sent means. A row left out at the end would be
// zero-filled, with null texts.
Achievement g_achievements[ACHIEVEMENT_TABLE_SIZE] = {
    {"First Blood", "Kill your first enemy", false},
    {"Pest Control", "Kill 100 enemies total", false},
    {"Exterminator", "Kill 1000 enemies total", false},
    {"Dragon Slayer", "Kill a Dragon", false},
    {"The Fisher", "Catch your first fish", false},
    {"Master Angler", "Catch 100 fish", false},
    {"Green Thumb", "Harvest a mature crop", false},
    {"Full Harvest", "Harvest 50 mature crops", false},
    {"Five Finger Discount", "Successfully pickpocket an NPC", false},
    {"Max Skill", "Reach level 10000 in any skill", false},
    {"Jack of All Trades", "Reach level 100 in every skill", false},
    {"Goblin Slayer", "Kill 50 Goblins", false},
    {"Skeleton Slayer", "Kill 50 Skeletons", false},
    {"Dragon Hunter", "Kill 10 Dragons", false},
    {"Marksman", "Kill 50 enemies with arrows", false},
    {"Arcane Master", "Kill 50 enemies with magic", false},
    {"Deep Diver", "Reach depth 50 underground", false},
    {"Sky Walker", "Reach height 200 above water level", false},
    {"Hoarder", "Fill every inventory slot", false},
    {"Seasoned Chef", "Cook 20 items in a furnace", false},
    {"First Steps", "Walk 1,000 blocks", false},
    {"Road Warrior", "Walk 10,000 blocks", false},
    {"Wanderer", "Walk 100,000 blocks", false},
    {"World Walker", "Walk 1,000,000 blocks", false},
    {"Chunk Explorer", "Traverse 100 chunks", false},
    {"Continent Crosser", "Traverse 1,000 chunks", false},
    {"Block Breaker", "Break 1,000 blocks", false},
    {"Demolisher", "Break 10,000 blocks", false},
    {"Master Builder", "Place 1,000 blocks", false},
    {"Architect", "Place 10,000 blocks", false},
    {"Coal Miner", "Mine 100 Coal Ore", false},
    {"Iron Worker", "Mine 100 Iron Ore", false},
    {"Gold Digger", "Mine 50 Gold Ore", false},
    {"Diamond Miner", "Mine 25 Diamond Ore", false},
    {"Good Samaritan", "Complete your first side quest", false},
    {"Quest Veteran", "Complete 5 side quests", false},
    {"Legend of the Land", "Complete 20 side quests", false},
    {"Courier", "Complete a fetch/delivery quest", false},
    {"Bounty Hunter", "Complete a kill-bounty quest", false},
    {"Diplomat", "Complete a quest for 3 different NPCs", false},
    {"Guild Initiate", "Complete a quest for a Guild NPC", false},
    {"Adventurer", "Complete a quest chain with 5+ steps", false},
    {"Hero of the People", "Complete quests for 10 different NPCs", false},
    {"The Completionist", "Complete 50 side quests", false},
};

std::function<void(int index)> g_sendAchievementUnlock;

bool unlockAchievement(int index) {
    // The index is tested before the table is touched, so -1 and 44 both return false.
    if (index < 0 || index >= ACHIEVEMENT_TABLE_SIZE) return false;
    Achievement& a = g_achievements[index];
    // A counter far past its threshold reaches this every time it grows;
    // telling the other players again would flood them with reliable packets.
    if (a.unlocked) return false;
    // Set before the hook runs, so a nested call for the same index stops at the test above.
    a.unlocked = true;
    // Calling an empty std::function throws, hence the test; the unlock counts without a hook too.
    if (g_sendAchievementUnlock) g_sendAchievementUnlock(index);
    return true;
}

int unlockedAchievementCount() {
    int n = 0;
    for (const Achievement& a : g_achievements) n += a.unlocked ? 1 : 0;
    return n;
}
