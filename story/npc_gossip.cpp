/*
 * Lets two nearby NPCs gossip through the language model and applies what comes back. The tick
 * picks a pair and sends a prompt; the answer returns through the pending-callback queue to
 * applyGossip, which stores the lines and searches the reply for keywords that move guild
 * membership and reputation. Names and ids are copied when asking, since the NPC list may have
 * changed by the time the reply is applied. The timer and the random source are shared globals.
 */
#include "story/npc_gossip.h"

#include <cstdlib>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "core/pending_callbacks.h"
#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "npc/npc_manager.h"
#include "story/ollama_ai.h"

float g_gossipTimer = 0.0f;
int gossipRand() { return std::rand(); }
std::function<int()> g_gossipRandom = gossipRand;

// Matching is by substring, so "thieves" is listed beside "thief", which it does not contain.
const char* const FACTION_KW[] = {"guild", "faction", "alliance", "thieves", "thief", "bandit", "gang", "league",
                                  nullptr};
const char* const FAMOUS_KW[] = {"hero", "legend", "champion", "famous", "renowned", nullptr};
const char* const INFAMOUS_KW[] = {"villain", "criminal", "outlaw", "notorious", "infamous", nullptr};

namespace {

// A speech line list holds at most seven: the oldest goes to make room.
constexpr size_t SPEECH_KEEP = 6;
constexpr float PAIR_RANGE_SQ = 64.0f;  // 8 blocks
constexpr size_t QUOTE_BYTES = 60;

int draw() { return g_gossipRandom(); }

bool gossips(const NPC& n) { return !n.dead && (n.kind == MobKind::Human || n.kind == MobKind::Goblin); }

// NPCs without a name share this one, so guild and reputation calls for them are made under the
// same name.
std::string nameOf(const NPC& n) { return n.name.empty() ? std::string("Villager") : n.name; }

// Once the list is over six, one line leaves for the one that enters: seven stay seven, and a
// longer list keeps its length.
void say(NPC& n, std::string line) {
    if (n.dialogueLines.size() > SPEECH_KEEP) n.dialogueLines.pop_back();
    n.dialogueLines.insert(n.dialogueLines.begin(), std::move(line));
}

// The guild talk of a reply: B may be pulled into A's guild, or the two may
// found one together. The rolls are drawn only while B is in no guild.
void guildTalk(NPC& a, const std::string& nameA, const std::string& nameB) {
    GuildManager& gm = GuildManager::get();
    Reputation& rep = Reputation::get();
    if (Guild* g = gm.findByMember(nameA)) {
        if (gm.findByMember(nameB) || draw() % 3 != 0) return;
        const std::string id = g->id;  // invite may grow the registry's lists
        gm.invite(id, nameA, nameB);   // refused unless A is an officer there
        rep.addScore(nameB, 15);
        return;
    }
    if (gm.findByMember(nameB) || draw() % 5 != 0) return;
    const std::string guild = "The " + nameA + " Pact";
    // An empty string from createGuild is taken as success; any text ends the talk before scores
    // or lines change.
    if (!gm.createGuild(nameA, guild, glm::vec3(1.0f, 0.8f, 0.0f)).empty()) return;
    gm.invite(guild, nameA, nameB);
    rep.addScore(nameA, 30);
    rep.addScore(nameB, 20);
    a.dialogueLines.insert(a.dialogueLines.begin(), "[A new guild forms: '" + guild + "'!]");
}

}  // namespace

bool hasKeyword(const std::string& text, const char* const* words) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (; *words; ++words)
        if (lower.find(*words) != std::string::npos) return true;
    return false;
}

void tickNPCGossip(OllamaAI& ai, float dt, NPCManager& npcs, const std::string& playerName) {
    if (!ai.available.load()) return;
    g_gossipTimer -= dt;
    if (g_gossipTimer > 0.0f) return;
    // Set again before the search, so a frame that finds no pair also waits the full interval. A
    // draw of 13 gives 12 + 5 = 17 seconds.
    g_gossipTimer = 12.0f + static_cast<float>(draw() % 8);

    const NpcList& list = npcs.npcs;
    const NPC* a = nullptr;
    const NPC* b = nullptr;
    // The first match in list order wins, not the closest pair; j starts after i, so no NPC is
    // paired with itself.
    for (size_t i = 0; i < list.size() && !a; ++i) {
        if (!gossips(list[i])) continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (!gossips(list[j])) continue;
            // Squared lengths spare a root: an offset of (4, 0, 6) gives 52 and is in range, (6,
            // 0, 6) gives 72 and is not.
            const glm::vec3 d = list[j].pos - list[i].pos;
            if (glm::dot(d, d) <= PAIR_RANGE_SQ) {
                a = &list[i];
                b = &list[j];
                break;
            }
        }
    }
    if (!a) return;

    const std::string nameA = nameOf(*a), nameB = nameOf(*b);
    const char* hint = a->kind == b->kind ? "They might discuss forming a guild or faction together. "
                                          : "They might gossip about a thief, hero, or notable event. ";
    const std::string prompt = "You are " + nameA + " chatting with " + nameB + " in a voxel world. " + hint +
                               "Generate one short piece of gossip (1 sentence) mentioning the player '" +
                               playerName + "' if relevant. Include faction/guild/thief/hero topics sometimes. " +
                               "Be creative.";
    // The manager is held by plain pointer, so it must outlive the request and the queued
    // callback.
    NPCManager* m = &npcs;
    const NpcId idA = a->id, idB = b->id;
    ai.requestAsync(prompt, [m, idA, idB, nameA, nameB](const std::string& reply) {
        if (reply.empty()) return;
        // Applied one frame later, at the next drain.
        queuePendingCallback(reply, [m, idA, idB, nameA, nameB](const std::string& r) {
            applyGossip(*m, idA, idB, nameA, nameB, r);
        });
    });
}

void applyGossip(NPCManager& npcs, NpcId idA, NpcId idB, const std::string& nameA, const std::string& nameB,
                 const std::string& reply) {
    if (reply.empty()) return;
    NPC* a = npcs.find(idA);
    if (a) say(*a, reply);
    NPC* b = npcs.find(idB);
    if (b) say(*b, nameA + " said: \"" + reply.substr(0, QUOTE_BYTES) + "\"");
    Reputation::get();
    // Everything below is about what A said: nothing of it without A, and no
    // guild business with a B that is gone.
    if (!a) return;
    if (b && hasKeyword(reply, FACTION_KW)) guildTalk(*a, nameA, nameB);
    // The two word checks are independent: a reply with both "hero" and "outlaw" nets the speaker
    // 10 - 5 = 5.
    if (hasKeyword(reply, FAMOUS_KW)) Reputation::get().addScore(nameA, 10);
    if (hasKeyword(reply, INFAMOUS_KW)) Reputation::get().addScore(nameA, -5);
}

void resetGossip() { g_gossipTimer = 0.0f; }
