#include "npc/npc.h"

#include <cmath>

void NPC::addMemory(const std::string& line) {
    memories.push_back(line);
    // A list that came in longer shrinks to the newest lines here too.
    while (memories.size() > static_cast<size_t>(MAX_MEMORIES)) memories.erase(memories.begin());
}

bool NPC::npcAddSkillXP(int skill, float amount) {
    // A skill outside the fifteen would write past the tables.
    if (skill < 0 || skill >= 15) return false;
    skillXp[skill] += amount;
    const float threshold = 100.0f * powf(static_cast<float>(skillLevel[skill] + 1), 1.3f);
    if (skillXp[skill] < threshold) return false;
    ++skillLevel[skill];
    skillXp[skill] -= threshold;
    return true;
}

void pushSpeechLine(NPC& npc, std::string line, size_t keep) {
    npc.dialogueLines.insert(npc.dialogueLines.begin(), std::move(line));
    while (npc.dialogueLines.size() > keep) npc.dialogueLines.pop_back();
}
