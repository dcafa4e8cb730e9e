/*
 * Founds guilds, takes in members and ages each guild's colony. Lookups walk the one guilds vector
 * and hand out pointers into it, so founding a guild can leave them dangling. tickColony gathers
 * time per guild and runs colonyStep when enough has passed; that step settles food, income,
 * growth and level, and may go through meddle to change another guild's figures. Chance in the
 * step comes from draw, so a replaced random source steers all of it.
 */
#include "guilds/guild_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/game_globals.h"
#include "guilds/reputation.h"

bool Guild::hasMember(const std::string& who) const {
    for (const GuildMember& m : members)
        if (m.name == who) return true;
    return false;
}

GuildManager& GuildManager::get() {
    static GuildManager* instance = new GuildManager();  // never destroyed: read until the process ends
    return *instance;
}

std::string guildNameProblem(const std::string& name) {
    if (name.empty() || name.size() > GUILD_NAME_MAX) return "Name must be 1-24 chars";
    // The guild file, the guild blocks and the chat lines all carry the name;
    // these characters would end or split it there. Spaces stay: gossip
    // founds "The ... Pact" guilds.
    for (unsigned char ch : name) {
        // The byte is unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would
        // count as control characters.
        const bool control = ch < 0x20 || ch == 0x7F;
        if (control || ch == '"' || ch == '\\' || ch == '{' || ch == '}' || ch == '[' || ch == ']' || ch == '|')
            return "Name cannot hold \" \\ { } [ ] | or control characters";
    }
    return {};
}

std::string GuildManager::createGuild(const std::string& leader, const std::string& name, glm::vec3 color) {
    if (std::string problem = guildNameProblem(name); !problem.empty()) return problem;
    if (findByMember(leader)) return "Already in a guild";
    for (const Guild& g : guilds)
        if (g.name == name) return "Name taken";
    Guild g;
    // The id starts as the name, so callers can find a new guild by the name they founded it with.
    g.id = name;
    g.name = name;
    g.leader = leader;
    g.color = color;
    g.members.push_back(GuildMember{leader, false, 3});
    guilds.push_back(std::move(g));
    return {};
}

std::string GuildManager::invite(const std::string& guildId, const std::string& inviter, const std::string& invitee,
                                 bool npc, int rank) {
    Guild* g = findById(guildId);
    if (!g) return "Guild not found";
    const auto by = std::find_if(g->members.begin(), g->members.end(),
                                 [&](const GuildMember& m) { return m.name == inviter; });
    if (by == g->members.end() || by->rank <= 1) return "Need officer rank to invite";
    if (g->hasMember(invitee)) return "Already a member";
    // May move the members, so the iterator to the inviter must not be used after this.
    g->members.push_back(GuildMember{invitee, npc, rank});
    Reputation::get().addScore(invitee, 20);
    return {};
}

Guild* GuildManager::findByMember(const std::string& name) {
    for (Guild& g : guilds)
        if (g.hasMember(name)) return &g;
    return nullptr;
}

Guild* GuildManager::findByMember() { return findByMember(g_localUsername); }

Guild* GuildManager::findById(const std::string& id) {
    for (Guild& g : guilds)
        if (g.id == id) return &g;
    return nullptr;
}

std::string GuildManager::colonySummary(const std::string& id) const {
    const auto it = std::find_if(guilds.begin(), guilds.end(), [&](const Guild& g) { return g.id == id; });
    if (it == guilds.end()) return "Guild not found.";
    const Guild& g = *it;
    char line[256];
    std::snprintf(line, sizeof line, "%s: pop=%d/%d wealth=%d food=%d influence=%.0f%s", g.name.c_str(), g.population,
                  g.populationCap, g.wealth, g.food, static_cast<double>(g.influence), g.empire ? EMPIRE_SUFFIX : "");
    return line;
}

int guildRand() { return std::rand(); }

int GuildManager::draw() { return random(); }

void GuildManager::tickColony(float dt) {
    // Counts by index and rereads the size, because a level-up handler may found a guild during
    // the loop and move the vector.
    for (size_t i = 0; i < guilds.size(); ++i) {
        Guild& g = guilds[i];
        const float t = g.colonyTimer + dt;
        // The remainder carries over: 119.5 s plus a 1 s frame steps once and keeps 0.5 s.
        if (t < COLONY_STEP_SECONDS) {
            g.colonyTimer = t;
            continue;
        }
        // A long frame is worked off one step per call.
        g.colonyTimer = t - COLONY_STEP_SECONDS;
        colonyStep(i);
    }
    // Trade routes are the frame's own to advance, once a frame; the colony
    // step leaves them alone.
}

void GuildManager::colonyStep(size_t index) {
    Guild& g = guilds[index];
    // Each inhabitant eats one food. With 3 food and 5 inhabitants the store ends at 0 and one
    // inhabitant is lost, but never the last.
    g.food -= g.population;
    if (g.food < 0) {
        g.food = 0;
        g.population = std::max(1, g.population - 1);
    }
    // A debt is cleared even when the store cannot cover it: 3 food against 10 owed leaves 0 and
    // no debt, and costs no inhabitant.
    if (g.foodOwed > 0) {
        g.food = std::max(0, g.food - g.foodOwed);
        g.foodOwed = 0;
    }
    if (g.warPressure) {
        g.influence = std::max(0.0f, g.influence - 5.0f);
    } else {
        // Whole coins only, and never past what the figure can hold.
        const long long earned = static_cast<long long>(
            std::min(g.influence * 0.1f, static_cast<float>(std::numeric_limits<int32_t>::max())));
        // Added in 64 bits, so the sum cannot overflow before it is capped. Influence 57 earns 5
        // coins.
        g.wealth = static_cast<int32_t>(
            std::min<long long>(static_cast<long long>(g.wealth) + earned, std::numeric_limits<int32_t>::max()));
        // Five inhabitants need more than 25 food to grow. The draw comes last, so a colony that
        // cannot grow uses up no random number.
        if (g.food > 5 * g.population && g.population < g.populationCap && draw() % 3 == 0) ++g.population;
    }
    if (g.wealth > 200 && g.populationCap < 50) {
        g.wealth -= 100;
        g.populationCap += 5;
        g.housing = g.populationCap;
    }
    // Comes after the income, so this gain first pays out at the next step.
    g.influence += static_cast<float>(g.members.size());
    if (g.empire && draw() % 10 == 0) g.influence += 20.0f;
    if (g.meddling && g.meddleTarget >= 0) meddle(g);
    // Influence is not spent on a level: level 1 needs more than 100, level 2 more than 200, one
    // level per step, and 10 is the last reached here.
    if (g.influence > static_cast<float>(g.level) * 100.0f && g.level <= 9) {
        ++g.level;
        g.xp = 0;
        // Copies: the handler may found a guild and move the vector.
        const std::string id = g.id;
        onGuildLevelUp(id, g.level, glm::vec3(g.villageCenter));
    }
}

void GuildManager::meddle(Guild& g) {
    if (draw() % 20 != 0) return;
    // A replaced random source may return negative numbers; -3 gives remainder -3, then 1, so the
    // outcome stays within 0 to 3.
    const int outcome = ((draw() % 4) + 4) % 4;
    // An index past the end gives null, and the outcomes that need a rival then change nothing.
    Guild* target = static_cast<size_t>(g.meddleTarget) < guilds.size() ? &guilds[g.meddleTarget] : nullptr;
    switch (outcome) {
    case 0:  // food smuggled to the rival
        if (!target) return;
        target->food += 5;
        g.food = std::max(0, g.food - 5);
        return;
    case 1:  // the rival's stores raided
        if (target) target->wealth = std::max(0, target->wealth - 30);
        return;
    case 2:  // found out: the meddling ends in disgrace
        g.influence = std::max(0.0f, g.influence - 10.0f);
        g.meddling = false;
        g.meddleTarget = -1;
        return;
    default:  // the rival is talked into its own empire
        if (target) target->empire = true;
        return;
    }
}
