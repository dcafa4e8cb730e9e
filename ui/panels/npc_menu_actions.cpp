/*
 * Carries out the choices of the NPC context menu: a label is matched to a function, which looks
 * the NPC up by id, checks its conditions and then changes the NPC, the player's things or the
 * panel state. Ids are passed around instead of pointers, so an NPC that has gone in the meantime
 * ends the action quietly. Actions that open or close a panel set its target and flags first and
 * call updateCursorMode last.
 */
#include "ui/panels/npc_menu_actions.h"

#include <algorithm>
#include <cstdio>

#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/notices.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_greeting.h"
#include "ui/panels/npc_panel_hooks.h"
#include "ui/panels/npc_shop_open.h"

std::string npcDisplayName(const NPC& npc) { return npc.name.empty() ? std::string(mobDesc(npc.kind).name) : npc.name; }

// Owner 0 is the local player. Capturing a new companion and releasing one from the disk both
// compare this count with 5.
int activeCompanionCount(const NpcList& npcs) {
    int n = 0;
    for (const NPC& c : npcs)
        if (c.isCompanion && c.owner == 0 && !c.onDisk) ++n;
    return n;
}

namespace {

// A result other than null also proves that g_npcs is set, which npcAttack relies on when it uses
// the manager directly.
NPC* live(NpcId id) { return g_npcs && id != NO_NPC ? g_npcs->find(id) : nullptr; }

}  // namespace

// Clears what the last conversation left behind, including half-typed input, so nothing meant for
// one NPC carries over to the next.
void openDialogueOn(NpcId id) {
    g_dialogueNPC = id;
    g_dialogueLine = 0;
    g_dialogueScroll = 0.0f;
    g_dialogueInput.clear();
    g_dialogueEditing = false;
    g_dialogueOpen = true;
    updateCursorMode();
}

// A sleeping NPC only causes a notice and no panel opens. Otherwise the panel opens before the
// mood is looked at, because mood 2 has to close it again.
void npcTalk(NpcId id) {
    NPC* n = live(id);
    if (!n) return;
    if (n->sleeping) {
        notifyFront("Zzz... (sleeping)", 2.0f, 0.7f, 0.7f, 1.0f);
        return;
    }
    openDialogueOn(id);
    if (!n->dialogueLines.empty()) {
        n->speechLine = n->dialogueLines.front();
        n->speechTimer = 5.0f;
    }
    switch (n->mood) {
        case 1: pushSpeechLine(*n, "What a fine day! Good to see you, friend!"); break;
        // A frightened NPC says its line, runs for 8 seconds and takes back the panel opened just
        // above.
        case 2:
            pushSpeechLine(*n, "Please... don't hurt me. I want nothing to do with you.");
            n->state = Flee;
            n->fleeTimer = 8.0f;
            g_dialogueOpen = false;
            updateCursorMode();
            break;
        case 3: pushSpeechLine(*n, "Stay away from me! I haven't forgotten what you did!"); break;
        case 4: pushSpeechLine(*n, "I'm sorry... I can't talk right now. I'm mourning a loss."); break;
        default: break;
    }
    // Tested after the mood lines, so a greeting is requested only when the history is still empty
    // by then.
    if (n->dialogueLines.empty()) requestNpcGreeting(*n);
}

void npcQuest(NpcId id) {
    NPC* n = live(id);
    if (!n) return;
    // An existing quest is kept; only an empty title has one built. The NPC is looked up again
    // afterwards, because the hook may have changed the list, and n is not used past this point.
    if (n->quest.title.empty()) {
        g_npcMenuHooks.buildQuest(id);
        if (!live(id)) return;
    }
    // The quest panel takes clicks only once something draws it.
    if (!g_hudPassHooks.questPanel) return;
    g_questPanelNPC = id;
    g_questPanelOpen = true;
    g_questPanelScroll = 0.0f;
    updateCursorMode();
}

void npcGift(NpcId id) {
    NPC* n = live(id);
    if (!n || !g_inventory) return;
    const HotbarSlot& slot = g_inventory->slots[g_inventory->selected];
    if (slot.empty() || slot.count < 1) {
        notifyFront("No item in active slot to give.", 2.0f, 1.0f, 0.6f, 0.4f);
        return;
    }
    g_inventory->consumeSelected();
    // Each gift is worth 2 more than the last, from 5 up to 15 at the sixth. Starting at affinity
    // 50, four gifts add 5, 7, 9 and 11 and reach 82, enough for a proposal.
    const int gain = std::min(2 * n->giftCount + 5, 15);
    n->affinity = std::min(n->affinity + gain, 100);
    ++n->giftCount;
    n->addMemory("Player gifted me an item");
    n->emote = 2;
    n->emoteTimer = 3.0f;
    n->mood = 1;
    n->moodTimer = 30.0f;
    char buf[81];
    std::snprintf(buf, sizeof buf, "%s: \"How thoughtful! Thank you!\"", n->name.empty() ? "NPC" : n->name.c_str());
    notifyFront(buf, 3.0f, 1.0f, 0.9f, 0.4f);
}

// Needs an affinity of at least 80, the same bound npcMenuItems uses to offer the row, so the two
// have to change together. The player is checked up front because the home buff is written after
// the NPC has already changed.
void npcPropose(NpcId id) {
    NPC* n = live(id);
    if (!n || !g_player) return;
    if (n->affinity <= 79 || n->married) {
        notifyFront("They don't know you well enough yet...", 2.5f, 0.8f, 0.6f, 0.6f);
        return;
    }
    n->married = true;
    n->affinity = 100;
    n->addMemory("Player proposed to me \xe2\x80\x94 I accepted!");
    n->mood = 1;
    n->moodTimer = 120.0f;
    n->emote = 2;
    n->emoteTimer = 3.0f;
    g_player->statusTimers[STATUS_HOME] = 300.0f;
    char buf[121];
    std::snprintf(buf, sizeof buf, "%s: \"Yes! I will marry you!\"", n->name.empty() ? "NPC" : n->name.c_str());
    notifyFront(buf, 4.0f, 1.0f, 0.7f, 0.9f);
    notifyFront("Home Buff: +regen & +speed for 5 minutes!", 4.0f, 0.4f, 1.0f, 0.6f);
}

void npcAttack(NpcId id) {
    NPC* n = live(id);
    if (!n) return;
    const float mult = g_player ? g_player->stats.meleeDamage : 1.0f;
    // Gene 6 takes off up to 40 percent when it lies in 0..1: with a multiplier of 1, a gene of
    // 0.5 leaves 4 of the 5 points. Without a player the multiplier is 1.
    const float damage = 5.0f * mult * (1.0f - 0.4f * n->genome.genes[6]);
    n->hp -= damage;
    n->hurtTimer = 0.2f;
    // Only the first blow switches the NPC to chasing; later ones leave its state alone and just
    // renew the 30 seconds.
    if (n->disposition != Hostile) {
        n->disposition = Hostile;
        n->state = Chase;
    }
    n->provokedTimer = 30.0f;
    const MobDesc& d = mobDesc(n->kind);
    const glm::vec3 head = n->pos + glm::vec3(0.0f, 0.4f + d.height * d.scale, 0.0f);
    g_npcs->spawnDmgNumber(head, damage);
    // The dead flag keeps a further blow from killing the same NPC twice. This comes last, so n is
    // not touched after killNPC.
    if (n->hp <= 0.0f && !n->dead) g_npcs->killNPC(*n, true);
}

void npcInspect(NpcId id) {
    if (!live(id)) return;
    g_npcInspectTarget = id;
    g_npcInspectOpen = true;
    updateCursorMode();
}

// The labels must match those of npcMenuItems letter for letter; an unknown one does nothing.
void runNpcMenuAction(const std::string& label, NpcId id) {
    if (label == "TALK") return npcTalk(id);
    if (label == "TRADE") {
        if (NPC* n = live(id)) openNpcShop(*n);
        return;
    }
    if (label == "QUEST") return npcQuest(id);
    if (label == "GIFT") return npcGift(id);
    if (label == "PROPOSE") return npcPropose(id);
    if (label == "BUILD COLONY") return npcBuildColony(id);
    if (label == "ATTACK") return npcAttack(id);
    if (label == "INSPECT") return npcInspect(id);
    if (label == "FEED") return npcFeed(id);
    if (label == "CAPTURE TO DISK") return npcCaptureToDisk(id);
    if (label == "RELEASE FROM DISK") return npcReleaseFromDisk(id);
    if (label == "STORAGE") return npcStorage(id);
    if (label == "BATTLE") return npcWildBattle(id);
    if (label == "FREE DRAGON") return npcFreeDragon(id);
    if (label == "PRAISE") return npcReaction(id, 1);
    if (label == "PLAY") return npcReaction(id, 2);
    if (label == "SCOLD") return npcReaction(id, 3);
    if (label == "DANCE") return npcReaction(id, 6);
}
