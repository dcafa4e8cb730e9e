#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the NPC panels ask of the quests, the language model and the villagers'
// jobs. Every member is the game's own (the functions below), and the panels
// call it as it stands. Tests replace members so that no real model request
// is queued and no real job starts while a panel is pressed, or to watch what
// the panels ask; they put the game's own back with
// `g_npcMenuHooks = NpcMenuHooks{};` and `g_npcOrderHooks = NpcOrderHooks{};`.
using ReplyCallback = std::function<void(const std::string&)>;

// The game's own members of the two tables below.
// A quest made by the NPC of this id in the running game (its NPCs, its main
// world, the model client); nothing while either is missing.
void buildQuestForNpc(uint32_t npc);
// The prompt to the game's model client; the reply reaches `onReply` on the
// main thread ("" when no model answered).
void askGameModel(const std::string& prompt, ReplyCallback onReply);
// One of the model client's stock lines for an NPC of this name and role.
std::string stockNpcReply(const std::string& npcName, const std::string& role);
// A line said to an NPC, to the model client's keyword prompts.
void promptNpcKeyword(const std::string& npcName, const std::string& role, const std::string& speaker,
                      const std::string& message, ReplyCallback onReply);
// The Build order's house job, in the running game's world and NPC list.
void startNpcBuildJob(uint32_t npc, const std::string& giver);
// The Farm order's crop rows, laid in the local player's name, and the yield
// of the harvested crops.
void layNpcCropRows(uint32_t npc, int harvested);
// A Human's reply to the Guild order: it joins the local player's guild.
void joinGuildOnReply(uint32_t npc, const std::string& reply);

struct NpcMenuHooks {
    // Test seam: QUEST on an NPC that holds no quest: makes one and stores it
    // in the NPC and in the player's quest log.
    std::function<void(uint32_t npc)> buildQuest = buildQuestForNpc;
    // Test seam: the language model: the callback runs once, later, on the
    // main thread ("" when no model answered).
    std::function<void(const std::string& prompt, ReplyCallback onReply)> askModel = askGameModel;
    // Test seam: what an NPC of this name and role says when no model
    // answered: one of the model client's stock lines.
    std::function<std::string(const std::string& npcName, const std::string& role)> stockReply = stockNpcReply;
    // Test seam: a line said to an NPC that may hold a keyword: the callback
    // runs at most once, only when a keyword matched and a model answered.
    std::function<void(const std::string& npcName, const std::string& role, const std::string& speaker,
                       const std::string& message, ReplyCallback onReply)>
        keywordPrompt = promptNpcKeyword;
};
extern NpcMenuHooks g_npcMenuHooks;

// The jobs the dialogue's order buttons start; the panel applies only the
// immediate change of the NPC.
struct NpcOrderHooks {
    // Test seam: Build: a construction job at the NPC's position on the ground
    // below it, ordered by `giver`.
    std::function<void(uint32_t npc, const std::string& giver)> buildJob = startNpcBuildJob;
    // Test seam: Farm: new crop rows around the NPC and the yield of the
    // `harvested` ripe crops that were reset to their first stage just before.
    std::function<void(uint32_t npc, int harvested)> layCropRows = layNpcCropRows;
    // Test seam: a Human's reply to the Guild order, for the guild logic.
    std::function<void(uint32_t npc, const std::string& reply)> guildReply = joinGuildOnReply;
};
extern NpcOrderHooks g_npcOrderHooks;
