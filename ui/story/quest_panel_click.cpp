// The quest panel's presses: the close box, ACCEPT, TURN IN, CLOSE and the
// step list's scroll track.
#include <vector>

#include "core/game_globals.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/quest_turn_in.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/story/quest_panel.h"

void questPanelClick(const ClickEvent& ev) {
    NPC* giver = g_npcs && g_questPanelNPC ? g_npcs->find(g_questPanelNPC) : nullptr;
    if (!giver || giver->dead) return;
    QuestDef& q = questPanelQuest(*giver);
    // The press lands where the panel draws: it is laid out again with the
    // pointer down.
    std::vector<float> rects, glyphs;
    const QuestPanelPress p =
        layQuestPanel(ev.fbW, ev.fbH, q, PointerState{ev.mx, ev.my, true}, g_questAIGenerating, 0.0f, rects, glyphs);
    if (p.closeBox) {
        g_questAIGenerating = false;
        closeQuestPanel();
        return;
    }
    if (p.accept) {
        acceptQuest(*giver, q);
        return;
    }
    if (p.turnIn) {
        // The story's end goes on in the giver's dialogue.
        if (turnInQuest(giver, q) && q.title == SKY_CITADEL_QUEST) openDialogueOn(giver->id);
        return;
    }
    if (p.close) {
        closeQuestPanel();
        return;
    }
    if (p.scroll >= 0.0f) g_questPanelScroll = p.scroll;
}
