// Mentors learn by watching the player craft and build.
#include <algorithm>

#include "npc/npc_manager.h"

namespace {
constexpr NPCRole MENTOR_ROLE = 10;
constexpr size_t MAX_LINES = 12;
}  // namespace

// Returns true if at least one mentor learned something new.
bool NPCManager::teachNearbyMentors(glm::vec3 pos, const std::string& action) {
    bool learned = false;
    for (NPC& npc : npcs) {
        if (npc.dead || npc.role != MENTOR_ROLE || glm::distance(npc.pos, pos) > 8.0f) continue;
        std::vector<std::string>& known = npc.learnedActions;
        // A mentor learns each action once; repeating it adds no memory, emote or line.
        if (std::find(known.begin(), known.end(), action) != known.end()) continue;
        known.push_back(action);
        npc.addMemory("Watched player perform: " + action);
        npc.emote = 6;
        npc.emoteTimer = 1.8f;
        npc.dialogueLines.insert(npc.dialogueLines.begin(), "I just learned " + action + " from watching you!");
        // New lines go in at the front, so the cut drops those at the back.
        if (npc.dialogueLines.size() > MAX_LINES) npc.dialogueLines.resize(MAX_LINES);
        learned = true;
    }
    return learned;
}
