#include "app/quest_wiring.h"

#include "core/frame_hooks.h"
#include "input/combat/combat_state.h"
#include "input/combat/kills.h"
#include "items/player_file.h"
#include "story/narrator_ai.h"
#include "story/narrator_pulse.h"
#include "story/quest_log.h"
#include "story/quest_log_file.h"
#include "story/quest_progress.h"

void installQuests() {
    g_frameHooks.questProgress = advancePlayerQuests;
    g_frameHooks.narratorWorldState = narratorWorldState;
    g_frameHooks.narratorStep = narratorFrameStep;
    g_combatHooks.questKill = countQuestKill;
    g_combatHooks.narratorAchievement = [](const char* name, const char* description) {
        NarratorAI::get().pushAchievement(name, description);
    };
    // Quest progress survives a reload: the log travels in the player file.
    g_playerFileHooks.writeQuests = [] { return questLogText(g_playerQuestLog); };
    g_playerFileHooks.readQuests = [](const std::string& line) {
        readQuestLogText(line, g_playerQuestLog);  // a damaged section leaves the log empty
        // Read with the same file: achievements from earlier runs are old news.
        markAchievementsToldToNarrator();
    };
}
