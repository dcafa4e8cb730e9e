#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// What a quest step asks of the player.
enum class QuestStepKind : uint8_t { GoTo = 0, Collect = 1, Kill = 2, ReachLevel = 3, Deliver = 4, TimedCollect = 5, Find = 6 };

// Where a quest stands; the player's copy moves Offered -> Active -> ReadyToTurn -> Complete.
enum class QuestStatus : uint8_t { None = 0, Offered = 1, Active = 2, ReadyToTurn = 3, Complete = 4 };

// One step of a quest. The progress fields (countDone, killsDone, timeUsed,
// timerRunning, markerPlaced) move only in the player's copy of the quest.
struct QuestStep {
    std::string description;
    uint8_t kind = 0;            // QuestStepKind
    uint8_t item = 0;            // ItemType, 0 none
    uint16_t block = 0;          // BlockType, used only when item is 0
    int32_t requiredCount = 1;
    int32_t countDone = 0;       // most of the item seen held so far
    glm::vec3 target{0.0f};      // (0, 0, 0): the step has no place
    std::string targetName;
    uint8_t markerPlaced = 0;
    glm::vec3 markerColor{0.2f, 1.0f, 0.8f};
    uint8_t mob = 0;             // MobKind
    int32_t killCount = 1;
    int32_t killsDone = 0;
    uint8_t skill = 0;           // SkillID
    int32_t targetLevel = 1;
    float timeLimit = 60.0f;
    float timeUsed = 0.0f;
    uint8_t timerRunning = 0;
    std::string findName;
};

struct QuestDef {
    std::string title;
    std::vector<QuestStep> steps;
    int32_t rewardCoins = 50;
    uint8_t rewardItem = 0;  // ItemType, 0 none
    int32_t rewardItemCount = 1;
    int32_t rewardXp = 100;
    uint8_t status = 0;      // QuestStatus
    int32_t currentStep = 0;
};
