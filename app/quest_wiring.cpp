#include "app/quest_wiring.h"

#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/kills.h"
#include "items/player_file.h"
#include "npc/npc_manager.h"
#include "story/narrator_ai.h"
#include "story/quest_chains.h"
#include "story/quest_counts_file.h"
#include "story/story_cast.h"
#include "story/narrator_pulse.h"
#include "story/quest_log.h"
#include "story/quest_log_file.h"
#include "ui/story/quest_log_tab.h"
#include "ui/story/quest_panel.h"
#include "story/quest_progress.h"
#include "ui/hud/player_hud.h"
#include "world/world.h"

void installQuests() {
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
    // So do the turn-in counters the quest-count achievements go by.
    g_playerFileHooks.writeQuestCounts = questCountsText;
    g_playerFileHooks.readQuestCounts = [](const std::string& line) { readQuestCountsText(line); };
    // The quest panel the NPC menu's QUEST opens, and its presses.
    g_hudPassHooks.questPanel = [](int w, int h) { drawQuestPanel(w, h); };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::QuestOffer)] = questPanelClick;
    g_interactHooks.questPanelHasNpc = questPanelHasNpc;
    if (g_playerHud) installQuestLogTab(*g_playerHud);
}

void placeStoryCast(bool npcsLoaded) {
    if (g_npcs && g_mainWorld) setUpStory(*g_npcs, g_mainWorld->config.waterLevel, npcsLoaded);
}

void installQuestLogTab(PlayerHUD& hud) {
    PlayerHUD* h = &hud;
    g_inputHooks.scrollQuestLog = [h](int rows) { scrollQuestLogRows(h->questScroll, rows); };
}
