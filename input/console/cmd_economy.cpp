// The market, the guild colonies and the player's side in guild wars.
#include "guilds/guild_registry.h"
#include "guilds/market.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "world/item_type.h"

void cmdMarket(const CommandLine&) {
    const MarketManager& m = MarketManager::get();
    auto p = [&m](int item) { return static_cast<double>(m.priceOf(item)); };
    consoleLog("─── Market Prices ─────────────────────────────");
    answerf("  Carrot: %.1fg  Mushroom: %.1fg  Meat: %.1fg", p(IT_CARROT), p(IT_MUSHROOM), p(IT_COOKED_MEAT));
    answerf("  IronSword: %.1fg  IronPickaxe: %.1fg  Bow: %.1fg  Arrow: %.1fg", p(IT_IRON_SWORD),
            p(IT_IRON_PICKAXE), p(IT_BOW), p(IT_ARROW));
    answerf("  Ruby: %.1fg  Sapphire: %.1fg  Diamond: %.1fg  Comet: %.1fg", p(IT_RUBY), p(IT_SAPPHIRE),
            p(IT_DIAMOND), p(IT_COMET_GEM));
}

void cmdColony(const CommandLine&) {
    const GuildManager& gm = GuildManager::get();
    if (gm.guilds.empty()) {
        consoleLog("No guilds exist yet.");
        return;
    }
    for (const Guild& g : gm.guilds) consoleLog(gm.colonySummary(g.id));
}

void cmdSide(const CommandLine& c) {
    GuildManager& gm = GuildManager::get();
    if (c.count() < 2) {
        consoleLog("Current side: " + (gm.playerSide.empty() ? std::string("neutral") : gm.playerSide));
        return;
    }
    const std::string& id = c.word(1);
    if (id == "neutral") {
        gm.playerSide.clear();
        consoleLog("You are now neutral.");
        return;
    }
    if (const Guild* g = gm.findById(id)) {
        gm.playerSide = id;
        consoleLog("You joined the war as a mercenary for " + g->name + "!");
        return;
    }
    consoleLog("Guild not found: " + id);
}
