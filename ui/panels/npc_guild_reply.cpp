#include "ui/panels/npc_guild_reply.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"

namespace {
constexpr int JOIN_XP = 25;
constexpr int JOIN_REPUTATION = 30;
// The replies' cap of an NPC's speech lines, which the guild line keeps too.
constexpr size_t SPEECH_LINES_MAX = 11;

void refused(const std::string& why) { notifyFront(why, 3.0f, 1.0f, 0.45f, 0.3f); }
}  // namespace

std::string playerGuildName(const std::string& player) {
    std::string name = player + "'s Guild";
    if (name.size() <= GUILD_NAME_MAX) return name;
    size_t cut = GUILD_NAME_MAX;
    // Back up over continuation bytes so the last character stays whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

void addGuildExperience(Guild& g, int xp) {
    g.xp += xp;
    while (g.level > 0 && g.xp >= g.level * 1000) {
        g.xp -= g.level * 1000;
        ++g.level;
    }
}

void joinGuildAfterReply(NpcId id) {
    if (!g_npcs) return;
    NPC* n = g_npcs->find(id);
    if (!n || n->dead || n->kind != MobKind::Human) return;
    const std::string name = npcDisplayName(*n);
    GuildManager& gm = GuildManager::get();
    if (Guild* guild = gm.findByMember(g_localUsername)) {
        const std::string why = gm.invite(guild->id, g_localUsername, name);
        // A member whose rank may not invite brings no one in; an NPC
        // already in the guild stays there once.
        if (!why.empty() && !guild->hasMember(name)) {
            refused(why);
            return;
        }
        addGuildExperience(*guild, JOIN_XP);
        Reputation::get().addScore(name, JOIN_REPUTATION);
        pushSpeechLine(*n, "[" + name + " joins " + guild->name + "!]", SPEECH_LINES_MAX);
    } else {
        const std::string why = gm.createGuild(g_localUsername, playerGuildName(g_localUsername), glm::vec3(1.0f, 0.8f, 0.0f));
        Guild* founded = why.empty() ? gm.findByMember(g_localUsername) : nullptr;
        if (!founded) {
            refused(why.empty() ? "The guild could not be founded." : why);
        } else {
            gm.invite(founded->id, g_localUsername, name);
            if (founded->hasMember(name)) {
                addGuildExperience(*founded, JOIN_XP);
                pushSpeechLine(*n, "[" + name + " co-founds " + founded->name + "!]", SPEECH_LINES_MAX);
            }
        }
    }
    gm.saveIfHeld();
}
