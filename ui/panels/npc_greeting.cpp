/*
 * Builds a role-play prompt from an NPC's state and the player's notoriety, sends it to the model,
 * and turns the reply into a speech line on that NPC.
 */
#include "ui/panels/npc_greeting.h"

#include <algorithm>

#include "core/game_globals.h"
#include "guilds/notoriety.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "npc/spawn_tables.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_panel_hooks.h"

std::string npcGreetingPrompt(const NPC& npc, float notoriety, const std::string& player) {
    const char* level = notoriety >= 25.0f ? "INFAMOUS" : notoriety >= 10.0f ? "CRIMINAL" : notoriety >= 1.0f ? "OFFENDER" : "CLEAN";
    std::string attitude;
    // Roles 3 and 4 turn hostile from 10 up to just under 25. From 25 on, every role is terrified
    // instead, these two included.
    if ((npc.role == 3 || npc.role == 4) && notoriety >= 10.0f && notoriety < 25.0f)
        attitude = " You are suspicious and hostile.";
    else if (notoriety >= 25.0f)
        attitude = " You are terrified and back away.";
    std::string memories;
    if (!npc.memories.empty()) {
        memories = " Recent memories: ";
        // Starts at the fifth memory from the end: with eight stored, indices 3 to 7 are used, in
        // stored order.
        const size_t from = npc.memories.size() > 5 ? npc.memories.size() - 5 : 0;
        for (size_t i = from; i < npc.memories.size(); ++i) memories += npc.memories[i] + ". ";
    }
    // Keeps the index within 0 to 6 for the name table.
    const int trait = std::clamp<int>(npc.trait, 0, 6);
    return "You are " + npcDisplayName(npc) + ", a " + mobDesc(npc.kind).name + " in a voxel world. " +
           "Your personality is " + TRAIT_NAMES[trait] + ". " + "The player's reputation is: " + level + "." +
           attitude + memories + " Greet the player (" + player + ") in character. Max 1 sentence.";
}

void requestNpcGreeting(const NPC& npc) {
    // The callback captures the id, not the reference, because the NPC may be gone when the reply
    // arrives.
    const NpcId id = npc.id;
    g_npcMenuHooks.askModel(npcGreetingPrompt(npc, NotorietyManager::get().notoriety, g_localUsername),
                            [id](const std::string& reply) {
                                if (reply.empty() || !g_npcs) return;
                                NPC* n = g_npcs->find(id);
                                if (!n) return;
                                pushSpeechLine(*n, reply);
                                n->speechLine = reply;
                                n->speechTimer = 5.0f;
                            });
}
