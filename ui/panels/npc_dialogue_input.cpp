// The dialogue panel's presses, keys and the question put to the model.
#include <GLFW/glfw3.h>

#include <algorithm>

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_inspect_panel.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_panel_hooks.h"
#include "ui/panels/npc_shop_open.h"

namespace {

NPC* talker() { return g_npcs && g_dialogueNPC ? g_npcs->find(g_dialogueNPC) : nullptr; }

// The talker's id and any half-typed question stay as they are. The hover is reset to -1 so that
// no description box counts as shown after the close.
void closeDialogue() {
    g_dialogueOpen = false;
    g_dialogueEditing = false;
    g_npcActionHover = -1;
    updateCursorMode();
}

}  // namespace

std::string npcQuestionPrompt(const NPC& npc, const std::string& player, const std::string& question) {
    return "You are " + npcDisplayName(npc) + ", a " + mobDesc(npc.kind).name + " in a voxel world. The player (" +
           player + ") asks: \"" + question + "\". Reply in character, max 2 sentences.";
}

// Does nothing without a talker or with an empty field, and then leaves the typing state alone.
// The question is copied out before the field is cleared, since both the echoed "> " line and the
// prompt need it.
void askDialogueQuestion() {
    NPC* npc = talker();
    if (!npc || g_dialogueInput.empty()) return;
    const std::string question = g_dialogueInput;
    g_dialogueInput.clear();
    g_dialogueEditing = false;
    pushSpeechLine(*npc, "> " + question, 12);
    const NpcId id = npc->id;
    const std::string name = npcDisplayName(*npc), role = npcRoleLabel(npc->role);
    // The reply may come after the NPC is gone, so the callback holds the id and copies of the
    // name and role, never the pointer, and looks the NPC up again.
    auto answer = [id, name, role](const std::string& reply) {
        if (!g_npcs) return;
        NPC* n = g_npcs->find(id);
        if (!n) return;
        // Without a model a question still gets an answer: the NPC's stock words.
        std::string line = reply;
        if (line.empty()) line = g_npcMenuHooks.stockReply(name, role);
        if (!line.empty()) pushSpeechLine(*n, std::move(line), 12);
    };
    g_npcMenuHooks.askModel(npcQuestionPrompt(*npc, g_localUsername, question), std::move(answer));
}

void dialogueNext() {
    NPC* npc = talker();
    if (!npc || npc->dialogueLines.empty()) return;
    const int c = static_cast<int>(npc->dialogueLines.size());
    // The double modulo keeps the index in range even for a negative counter: with 4 lines, -1
    // gives (-1 + 4) % 4 = 3, and the step below then moves the counter to 0.
    const std::string line = npc->dialogueLines[((g_dialogueLine % c) + c) % c];
    g_dialogueLine = (g_dialogueLine + 1) % c;
    const NpcId id = npc->id;
    const std::string name = npcDisplayName(*npc);
    g_npcMenuHooks.keywordPrompt(name, mobDesc(npc->kind).name, name, line, [id](const std::string& reply) {
        if (reply.empty() || !g_npcs) return;
        NPC* n = g_npcs->find(id);
        if (!n) return;
        if (n->dialogueLines.size() > 8) n->dialogueLines.pop_back();
        pushSpeechLine(*n, reply);
        n->speechLine = reply;
        n->speechTimer = 5.0f;
    });
}

// The tests run in a fixed order and the first hit ends the press. Focus is settled before them,
// so a press anywhere outside the field ends typing but keeps the text.
void npcDialogueClick(const ClickEvent& ev) {
    NPC* npc = talker();
    if (!npc) return;
    const DialogueLayout l = dialogueLayout(ev.fbW, ev.fbH);
    const float x = ev.mx, y = ev.my;
    g_dialogueEditing = l.field().contains(x, y);
    if (l.closeBox().contains(x, y) || l.close().contains(x, y)) return closeDialogue();
    // The history's bar takes the press where it is drawn.
    std::vector<float> rects, glyphs;
    // The history is laid out once more with the pointer marked pressed, purely for its return
    // value. The geometry pushed here is never flushed.
    WidgetPanel panel{rects, glyphs, PointerState{x, y, true}};
    const float scroll = dialogueHistory(panel, l, *npc);
    if (scroll >= 0.0f) {
        g_dialogueScroll = scroll;
        return;
    }
    if (l.next().contains(x, y)) return dialogueNext();
    if (npc->hasShop && l.trade().contains(x, y)) {
        // The press is used up either way, but the dialogue closes only if the shop opened.
        if (openNpcShop(*npc)) closeDialogue();
        return;
    }
    const int order = dialogueOrderAt(l, *npc, x, y);
    if (order >= 0) return runNpcOrder(order, npc->id);
    // The description box's bar, while the last drawn frame showed a box.
    if (g_npcActionHover >= 0) {
        // Rebuilt from the hover and bottom edge the last draw stored, so the bar is tested where
        // it was drawn.
        const OrderDescription d = orderDescription(g_npcActionHover, g_npcActionBoxBottom);
        rects.clear(), glyphs.clear();
        const float asked = orderDescriptionList(panel, l, d, g_npcActionScroll);
        if (asked >= 0.0f) g_npcActionScroll = asked;
    }
}

// Every path returns true, even for keys it ignores. Escape works in two steps: the first ends
// typing, the next closes the panel. Repeats count as presses, so a held Backspace keeps deleting.
bool npcDialogueKey(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    if (!g_dialogueEditing) {
        if (key == GLFW_KEY_ESCAPE) closeDialogue();
        return true;
    }
    switch (key) {
        case GLFW_KEY_BACKSPACE:
            if (!g_dialogueInput.empty()) g_dialogueInput.pop_back();
            break;
        case GLFW_KEY_ESCAPE: g_dialogueEditing = false; break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: askDialogueQuestion(); break;
        default: break;
    }
    return true;
}
