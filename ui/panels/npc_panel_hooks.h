#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the NPC panels ask of subsystems above them. An empty slot says
// "nothing here": no quest is made, no model answers, no job starts.
using ReplyCallback = std::function<void(const std::string&)>;

struct NpcMenuHooks {
    // QUEST on an NPC that holds no quest: makes one and stores it in the
    // NPC and in the player's quest log.
    std::function<void(uint32_t npc)> buildQuest;
    // The language model: the callback runs once, later, on the main thread
    // ("" when no model answered).
    std::function<void(const std::string& prompt, ReplyCallback onReply)> askModel;
    // What an NPC of this name and role says when no model answered: one of
    // the model client's stock lines.
    std::function<std::string(const std::string& npcName, const std::string& role)> stockReply;
    // A line said to an NPC that may hold a keyword: the callback runs at
    // most once, only when a keyword matched and a model answered.
    std::function<void(const std::string& npcName, const std::string& role, const std::string& speaker,
                       const std::string& message, ReplyCallback onReply)>
        keywordPrompt;
};
extern NpcMenuHooks g_npcMenuHooks;

// The jobs the dialogue's order buttons start; the panel applies only the
// immediate change of the NPC.
struct NpcOrderHooks {
    // Build: a construction job at the NPC's position on the ground below it,
    // ordered by `giver`.
    std::function<void(uint32_t npc, const std::string& giver)> buildJob;
    // Farm: new crop rows around the NPC and the yield of the `harvested`
    // ripe crops that were reset to their first stage just before.
    std::function<void(uint32_t npc, int harvested)> layCropRows;
    // A Human's reply to the Guild order, for the guild logic.
    std::function<void(uint32_t npc, const std::string& reply)> guildReply;
};
extern NpcOrderHooks g_npcOrderHooks;
