// Skill practice: every 5 s a villager, goblin, skeleton or pirate learns
// from what it is doing.
#include <algorithm>
#include <cmath>

#include "items/skills.h"
#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

// Looks at the cell below the feet and its four neighbours, so standing on the shore next to water
// is enough.
bool waterUnderFeet(const NPC& npc, World& world) {
    const int x = cellOf(npc.pos.x), y = cellOf(npc.pos.y) - 1, z = cellOf(npc.pos.z);
    constexpr int AROUND[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : AROUND)
        if (world.getBlock(x + d[0], y, z + d[1]) == B_WATER) return true;
    return false;
}

}  // namespace

void practiseSkills(NPCManager&, NPC& npc, float dt, World& world, const glm::vec3&) {
    npc.skillTimer -= dt;
    if (npc.skillTimer > 0.0f) return;
    // Set afresh, not added to, so a long frame still gives a single round.
    npc.skillTimer = 5.0f;
    bool raised = false;
    // Agility is the one gain that grows with its own level: 4 at level 0, 6 at level 4.
    if (npc.state == Wander || npc.state == Chase || npc.state == Follow)
        raised |= npc.npcAddSkillXP(AGILITY, 4.0f + 0.5f * static_cast<float>(npc.skillLevel[AGILITY]));
    if (npc.state == Fight) raised |= npc.npcAddSkillXP(COMBAT, 6.0f);
    if (npc.buildTask.phase == 2) raised |= npc.npcAddSkillXP(WOODCUTTING, 5.0f);
    if (npc.hasShop && npc.shopOpen) raised |= npc.npcAddSkillXP(TRADING, 3.0f);
    // Both can apply in the same round, for an idle NPC by deep water.
    if (npc.state == Idle) {
        if (waterUnderFeet(npc, world)) raised |= npc.npcAddSkillXP(FISHING, 4.0f);
        if (npc.pos.y < 50.0f) raised |= npc.npcAddSkillXP(MINING, 3.0f);
    }
    if (npc.activity == 4 && npc.role == 6) raised |= npc.npcAddSkillXP(COOKING, 2.0f);
    if (!raised) return;
    // The reward comes once per round, however many skills rose.
    npc.emote = 2;
    npc.emoteTimer = 3.0f;
    npc.damage += 0.1f;
    npc.maxHp += 2.0f;
    // Health rises with the maximum, so an NPC missing 10 still misses 10.
    npc.hp = std::min(npc.hp + 2.0f, npc.maxHp);
}
