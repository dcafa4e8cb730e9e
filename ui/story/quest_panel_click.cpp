// The quest panel's presses: the close box, ACCEPT, TURN IN, CLOSE and the
// step list's scroll track.
#include <algorithm>
#include <cmath>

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
    const QuestPanelLayout l = questPanelLayout(ev.fbW, ev.fbH);
    const float mx = ev.mx, my = ev.my;
    QuestDef& q = questPanelQuest(*giver);
    if (l.closeBox().contains(mx, my)) {
        g_questAIGenerating = false;
        closeQuestPanel();
        return;
    }
    if (q.status == static_cast<uint8_t>(QuestStatus::Offered) && l.accept().contains(mx, my)) {
        acceptQuest(*giver, q);
        return;
    }
    if (q.status == static_cast<uint8_t>(QuestStatus::ReadyToTurn) && l.turnIn().contains(mx, my)) {
        // The story's end goes on in the giver's dialogue.
        if (turnInQuest(giver, q) && q.title == SKY_CITADEL_QUEST) openDialogueOn(giver->id);
        return;
    }
    if (l.close().contains(mx, my)) {
        closeQuestPanel();
        return;
    }
    if (l.track().contains(mx, my)) {
        const float total = questContentHeight(questStepBlocks(q));
        const float thumb = std::max(20.0f, 44100.0f / total);
        const float span = 210.0f - thumb;
        // A list that fits (no bar drawn) has no span to divide by: its
        // value only has to stay a number.
        g_questPanelScroll =
            span != 0.0f && std::isfinite(span) ? std::clamp(((l.y0 + 276 - my) - thumb / 2) / span, 0.0f, 1.0f) : 0.0f;
    }
}
