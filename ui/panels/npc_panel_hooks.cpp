/*
 * Supplies the default targets of the two hook tables: thin forwards from the NPC panels to the
 * quest builder, the model client, the house and crop jobs and the guild reply. The two job
 * functions look the NPC up by id on each call, so an id no longer in the list does nothing. Both
 * tables start out filled through their default member initialisers.
 */
#include "ui/panels/npc_panel_hooks.h"

#include "core/game_globals.h"
#include "npc/jobs/farm_order.h"
#include "npc/jobs/house_order.h"
#include "npc/npc_manager.h"
#include "story/keyword_prompts.h"
#include "story/ollama_ai.h"
#include "story/quest_chains.h"
#include "ui/panels/npc_guild_reply.h"
#include "world/world.h"

NpcMenuHooks g_npcMenuHooks;
NpcOrderHooks g_npcOrderHooks;

void buildQuestForNpc(uint32_t npc) {
    if (g_npcs && g_mainWorld) buildNpcQuest(*g_npcs, *g_mainWorld, npc, OllamaAI::get());
}

void askGameModel(const std::string& prompt, ReplyCallback onReply) {
    OllamaAI::get()->requestAsync(prompt, std::move(onReply));
}

std::string stockNpcReply(const std::string& npcName, const std::string& role) {
    return OllamaAI::getFallbackDialogue(npcName, role);
}

void promptNpcKeyword(const std::string& npcName, const std::string& role, const std::string& speaker,
                      const std::string& message, ReplyCallback onReply) {
    tryNPCKeywordActivation(npcName, role, speaker, message, std::move(onReply));
}

// The orders act in the local player's name: what that player may not
// change, the villager leaves alone too.
void startNpcBuildJob(uint32_t id, const std::string& giver) {
    if (!g_world || !g_npcs) return;
    if (NPC* n = g_npcs->find(id)) orderHouse(*g_world, *n, giver);
}

void layNpcCropRows(uint32_t id, int harvested) {
    if (!g_world || !g_npcs) return;
    const NPC* n = g_npcs->find(id);
    if (!n) return;
    const NPC at = *n;  // the edits may run hooks that move the list
    layFarmRows(*g_world, at, g_localUsername);
    // The yield follows the count passed in, not how many rows were laid; it is skipped only with
    // the rows, when a global or the NPC is missing.
    giveFarmYield(harvested);
}

void joinGuildOnReply(uint32_t id, const std::string&) { joinGuildAfterReply(id); }
