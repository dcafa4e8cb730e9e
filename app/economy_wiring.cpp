#include "app/economy_wiring.h"

#include <limits>

#include "guilds/gold_value.h"
#include "guilds/guild_registry.h"
#include "guilds/notoriety.h"
#include "guilds/reputation.h"
#include "npc/combat/combat_state.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "world/save_all.h"

int goldValueOfBlockId(int block) {
    if (block < 0 || block > std::numeric_limits<uint16_t>::max()) return 1;
    return blockGoldValue(static_cast<BlockType>(block));
}

void writeReputation() { Reputation::get().save("saves"); }

void installEconomy() {
    g_combatHooks.murder = [] {
        NotorietyManager& n = NotorietyManager::get();
        ++n.humanKills;
        n.recompute();
    };
    g_interactHooks.guildOf = [](const std::string& player) -> std::optional<GuildRef> {
        const Guild* g = GuildManager::get().findByMember(player);
        if (!g) return std::nullopt;
        return GuildRef{g->id, g->name};
    };
    g_useHooks.guildById = [](const std::string& id) -> std::optional<UseHooks::Guild> {
        const Guild* g = GuildManager::get().findById(id);
        if (!g) return std::nullopt;
        return UseHooks::Guild{g->id, g->name};
    };
    // Guild wars: a fallen guard counts for the side the player fights for.
    g_combatHooks.guardKilled = [](const std::string& guardGuild) {
        GuildManager& gm = GuildManager::get();
        gm.onGuardKilled(guardGuild, gm.playerSide);
    };
    // Trade Post blocks: placing, the interact key and breaking.
    g_interactHooks.registerTradePost = [](const std::string& guildId, glm::ivec3 cell) {
        GuildManager::get().registerTradePost(guildId, cell);
    };
    g_interactHooks.removeTradePost = [](glm::ivec3 cell) { GuildManager::get().removeTradePost(cell); };
    g_useHooks.tradePostGuild = [](glm::ivec3 cell) {
        const TradePost* p = GuildManager::get().tradePostAt(cell);
        return p ? p->guildId : std::string();
    };
    g_saveHooks.saveGuilds = [](const std::string& dir) { return GuildManager::get().save(dir); };
    // Both writers go through the server files' rules, so a game that does
    // not hold them leaves the host's file alone.
    g_saveHooks.saveReputation = [](const std::string& dir) { return Reputation::get().save(dir); };
}
