/*
 * Gives a scholarly NPC a quest in two stages. buildScholarQuest writes a fixed quest to the giver
 * and to g_playerQuestLog, then sends the model a prompt; the callback passes the reply to
 * applyScholarReply, which pulls a JSON object out of it, bounds its numbers and overwrites both
 * copies. The log is keyed by the giver's display name, so both stages must use the same name.
 */
#include "story/scholar_quest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/game_globals.h"
#include "guilds/market.h"
#include "input/panel_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "story/ollama_ai.h"
#include "story/quest_chains.h"
#include "story/quest_log.h"
#include "story/quest_steps.h"
#include "world/item_type.h"

namespace {

// One ready-made quest. siteLine is used twice, as the words of the NPC at the site and as the
// text of the go-to step; a killCount below 1 leaves the kill step out.
struct Fallback {
    const char* title;
    const char* siteLine;
    int fetchItem, fetchCount;
    MobKind killKind;
    int killCount;
    int xp;
    int rewardItem;
};
const Fallback SCHOLARLY_FALLBACKS[3] = {
    {"The Lost Codex", "An ancient codex was lost in a skeleton-infested ruin. Recover it.", IT_SAPPHIRE, 1,
     MobKind::Skeleton, 5, 200, IT_ENCHANT_SCROLL},
    {"Reagents of the Deep", "Rare mineral reagents are needed to complete a vital experiment.", IT_RUBY, 2,
     MobKind::Goblin, 3, 160, IT_HEALTH_POTION},
    {"Field Survey", "I need a living specimen catalogue from the forest. Survey 4 bears.", IT_COAL_LUMP, 3,
     MobKind::Bear, 4, 140, IT_NONE},
};

const char* const REQUEST_TEXT =
    ". The quest should involve research, ancient artefacts, rare ingredients, or dangerous knowledge. Respond ONLY "
    "with a JSON object in this exact format:\n"
    "{\n"
    "  \"title\": \"Quest Title\",\n"
    "  \"description\": \"Brief quest description (1-2 sentences)\",\n"
    "  \"fetch_item\": \"HEALTH_POTION\",\n"
    "  \"fetch_count\": 2,\n"
    "  \"kill_kind\": \"Skeleton\",\n"
    "  \"kill_count\": 4,\n"
    "  \"coin_reward\": 150,\n"
    "  \"xp_reward\": 200,\n"
    "  \"dialogue\": \"What the NPC says when offering the quest.\"\n"
    "}\n"
    "fetch_item must be one of: HEALTH_POTION, COAL_LUMP, IRON_SWORD, GEM_RUBY, GEM_EMERALD, GEM_SAPPHIRE, ARROW, "
    "BOW, MUSHROOM, GOLD_INGOT\n"
    "kill_kind must be one of: Skeleton, Goblin, Bear, Wolf, Human\n"
    "Respond only with JSON, no markdown, no explanation.";

// The first balanced {...} of the text that parses as a JSON object.
nlohmann::json firstObject(const std::string& text) {
    // Each opening brace is tried as a start, so prose or a broken block before the object is
    // skipped. In {oops {"a":1}} the outer braces balance but do not parse, and the search goes on
    // to the inner brace and returns {"a":1}.
    for (size_t start = text.find('{'); start != std::string::npos; start = text.find('{', start + 1)) {
        int depth = 0;
        bool inString = false, escaped = false;
        for (size_t i = start; i < text.size(); ++i) {
            const char ch = text[i];
            // Braces inside a string do not count: {"a":"}"} ends at its last brace. The escaped
            // flag keeps \" from ending the string early.
            if (inString) {
                if (escaped) escaped = false;
                else if (ch == '\\') escaped = true;
                else if (ch == '"') inString = false;
                continue;
            }
            if (ch == '"') inString = true;
            else if (ch == '{') ++depth;
            else if (ch == '}' && --depth == 0) {
                // With exceptions turned off, bad JSON comes back as a discarded value, which
                // is_object() rejects.
                nlohmann::json j = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(start),
                                                         text.begin() + static_cast<std::ptrdiff_t>(i + 1), nullptr,
                                                         false);
                if (j.is_object()) return j;
                break;
            }
        }
    }
    return nlohmann::json();
}

std::string textOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number of another type (text, a list) reads 0, as a missing one does.
int numberOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    // Clamped before the cast, since converting a double outside int's range is undefined. The
    // fraction is dropped: 2.9 reads as 2.
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Matches the names offered in REQUEST_TEXT exactly, case included. An unknown or empty name falls
// through to coal, as COAL_LUMP itself does.
int itemOf(const std::string& s) {
    if (s == "HEALTH_POTION") return IT_HEALTH_POTION;
    if (s == "IRON_SWORD") return IT_IRON_SWORD;
    if (s == "GEM_RUBY") return IT_RUBY;
    if (s == "GEM_EMERALD") return IT_EMERALD;
    if (s == "GEM_SAPPHIRE") return IT_SAPPHIRE;
    if (s == "ARROW") return IT_ARROW;
    if (s == "BOW") return IT_BOW;
    if (s == "MUSHROOM") return IT_MUSHROOM;
    if (s == "GOLD_INGOT") return IT_GOLD_INGOT;
    return IT_COAL_LUMP;
}

MobKind killKindOf(const std::string& s) {
    if (s == "Goblin") return MobKind::Goblin;
    if (s == "Bear") return MobKind::Bear;
    if (s == "Wolf") return MobKind::Wolf;
    if (s == "Human") return MobKind::Human;
    return MobKind::Skeleton;
}

}  // namespace

std::string scholarPrompt(const std::string& giverName, const std::string& playerName) {
    return "You are " + giverName + ", a scholarly NPC in a voxel RPG. Generate a quest JSON object for the player " +
           playerName + REQUEST_TEXT;
}

int scholarCoins(int item, int count, int floor) {
    // Two of an item priced 40 give 2 * 1.5 * 40 = 120 coins. The float is tested before the cast,
    // as a value beyond int's range must not be converted.
    const float value = static_cast<float>(count) * 1.5f * MarketManager::get().priceOf(item);
    const int coins = value >= 1e9f ? 1000000000 : static_cast<int>(value);
    // The 500 cap is applied last, so it beats a larger floor.
    return std::min(std::max(coins, floor), 500);
}

void buildScholarQuest(NPCManager& npcs, World& world, NpcId giverId, OllamaAI* model) {
    const NPC* giver = npcs.find(giverId);
    if (!giver) return;
    const glm::vec3 home = giver->pos;
    const std::string name = questGiverName(*giver);

    const Fallback& row = SCHOLARLY_FALLBACKS[npcRand() % 3];
    QuestDef q;
    q.title = row.title;
    q.rewardCoins = scholarCoins(row.fetchItem, row.fetchCount, 50);
    q.rewardItem = static_cast<uint8_t>(row.rewardItem);
    q.rewardItemCount = 1;
    q.rewardXp = row.xp;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    q.currentStep = 0;
    // The kind of the site's NPC is drawn apart from row.killKind, so the Goblin quest may have a
    // Human standing at its site.
    const MobKind siteKind = (npcRand() & 1) ? MobKind::Skeleton : MobKind::Human;
    const glm::vec3 at = placeNearGiver(home, 50.0f, 120.0f);
    const glm::vec3 site =
        spawnStoryNpc(npcs, world, std::string("[") + row.title + " Site]", row.siteLine, siteKind, at.x, at.z);
    // Must stay the first step: applyScholarReply takes the site from steps.front().target.
    q.steps.push_back(makeGoToStep(row.siteLine, site, std::string(row.title) + " Site", 0.5f, 0.8f, 1.0f));
    if (row.killCount >= 1) q.steps.push_back(makeKillStep("Defeat the threats at the site.", row.killKind, row.killCount));
    q.steps.push_back(makeCollectStep("Bring the required items back to " + name + ".", row.fetchItem, row.fetchCount,
                                      home));

    // The site NPC was appended: the giver is looked up again.
    NPC* again = npcs.find(giverId);
    if (!again) return;
    again->quest = q;
    again->addMemory("Gave " + g_localUsername + " the quest: " + q.title);
    // Moved last, after the giver's copy and the memory line have read q. An earlier entry under
    // this name is replaced.
    g_playerQuestLog[name] = std::move(q);

    // Set before the request, so that a callback run at once would lower the flag and not have it
    // raised again behind it.
    g_questAIGenerating = model && model->available.load();
    if (!model) return;
    // Bound to the id: a giver gone by the time the reply comes is left alone.
    model->requestAsync(scholarPrompt(name, g_localUsername),
                        [giverId, name](const std::string& reply) { applyScholarReply(giverId, name, reply); });
}

// Checks come first and writes last, so a rejected reply leaves the fallback quest whole. The
// giver is looked up in g_npcs by id, since the callback does not capture the NPCManager passed to
// buildScholarQuest.
void applyScholarReply(NpcId giverId, const std::string& name, const std::string& reply) {
    if (reply.empty() || !g_npcs) return;
    NPC* giver = g_npcs->find(giverId);
    if (!giver) return;
    const nlohmann::json j = firstObject(reply);
    if (!j.is_object()) return;
    const std::string title = textOf(j, "title"), description = textOf(j, "description");
    if (title.empty() || description.empty()) return;
    // A quest the player has already taken up stays as it is.
    const auto logged = g_playerQuestLog.find(name);
    if (logged != g_playerQuestLog.end() && logged->second.status != static_cast<uint8_t>(QuestStatus::Offered)) {
        g_questAIGenerating = false;
        return;
    }

    const int item = itemOf(textOf(j, "fetch_item"));
    const MobKind killKind = killKindOf(textOf(j, "kill_kind"));
    const int killCount = numberOf(j, "kill_count");
    const int count = std::clamp(numberOf(j, "fetch_count"), 1, 10);
    const int coins = std::clamp(numberOf(j, "coin_reward"), 50, 500);
    const int xp = std::clamp(numberOf(j, "xp_reward"), 50, 400);

    QuestDef q;
    q.title = title;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    q.currentStep = 0;
    // The model's coin_reward, held to 50..500, serves as the floor: with 150 asked, goods that
    // come to 90 pay 150 and goods that come to 300 pay 300.
    q.rewardCoins = scholarCoins(item, count, coins);
    q.rewardXp = xp;
    // Reuses the place of the site NPC spawned with the fallback quest. A giver whose quest has no
    // steps falls back to the origin.
    const glm::vec3 site = giver->quest.steps.empty() ? glm::vec3(0.0f) : giver->quest.steps.front().target;
    q.steps.push_back(makeGoToStep(description, site, title + " Site", 0.5f, 0.8f, 1.0f));
    if (killCount > 0) {
        QuestStep kill = makeKillStep("Clear the threats at the site.", killKind, std::min(killCount, 15));
        kill.target = site;
        q.steps.push_back(std::move(kill));
    }
    q.steps.push_back(makeCollectStep("Return the items to " + name + ".", item, count, giver->pos, "Return to " + name));

    const std::string dialogue = textOf(j, "dialogue");
    if (!dialogue.empty()) giver->dialogueLines.insert(giver->dialogueLines.begin(), dialogue);
    giver->addMemory("Gave " + g_localUsername + " AI quest: " + title);
    // q was started afresh, so the fallback's reward item is not carried over into the new quest.
    giver->quest = q;
    g_playerQuestLog[name] = std::move(q);
    g_questAIGenerating = false;
}
