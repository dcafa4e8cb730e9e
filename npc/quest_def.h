#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The quest an NPC gives and one step of it; the quest model builds on these.
struct QuestStep {
    std::string description;
    uint8_t kind = 0;       // 0 go to, 1 collect, 2 kill, 3 skill level, 4 deliver, 5 timed collect, 6 find
    uint8_t item = 0;       // ItemType
    uint16_t block = 0;     // BlockType
    int32_t required = 1;
    int32_t done = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::string targetName;
    uint8_t marker = 0;
    float markerR = 0.2f, markerG = 1.0f, markerB = 0.8f;
    uint8_t killKind = 0;   // MobKind
    int32_t killCount = 1;
    int32_t killsDone = 0;
    uint8_t skill = 0;      // SkillID
    int32_t targetLevel = 1;
    int32_t reserved = -1;
    float timeLimit = 60.0f;
    float timeUsed = 0.0f;
    uint8_t timerRunning = 0;
    std::string findThing;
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
