#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "items/item_defs.h"
#include "items/skills.h"
#include "world/block_type.h"

// Breaking blocks with the left button: protection, the hoe, ripe crops, the
// cinema camera, the ore and tree gates, then the block goes into the hotbar
// (the rest into the bag) with experience, counters and the events.

// A gated block: the skill level and tool tier it needs.
struct BreakReq {
    BlockType block;
    int level;
    uint8_t tier;
};
constexpr int ORE_REQ_COUNT = 15;
constexpr int TREE_REQ_COUNT = 25;
extern const BreakReq ORE_REQS[ORE_REQ_COUNT];
extern const BreakReq TREE_REQS[TREE_REQ_COUNT];

// The creature (MobKind) that hatches from a broken egg block, -1 for none.
int eggHatchKind(BlockType b);
// The experience a broken block pays; amount 0 for none.
struct BreakXP {
    SkillID skill;
    float amount;
};
BreakXP breakXP(BlockType b);
bool isLeafBlock(BlockType b);
bool isGemOre(BlockType b);
bool isRipeCrop(BlockType b);

// The best tier (0-6) among the worn items and the bag's items of the
// category (pickaxes for ores, axes for trees).
int bestToolTier(ItemCategory category);

// The left-press road from the eye along the view direction (range 6).
void breakBlockRoad(glm::vec3 eye, glm::vec3 dir);
