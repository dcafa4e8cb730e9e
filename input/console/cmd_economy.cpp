// The market, the guild colonies, guild wars with the player's side, and
// trade routes with their blockades.
#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "guilds/market.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "world/item_type.h"

// Asks the market manager for each price while the answer is being built, so the table shows the
// prices of this moment. Nothing is kept between calls.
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

// Prints one summary per guild, in the order of the guild list, and says so when there are none.
void cmdColony(const CommandLine&) {
    const GuildManager& gm = GuildManager::get();
    if (gm.guilds.empty()) {
        consoleLog("No guilds exist yet.");
        return;
    }
    for (const Guild& g : gm.guilds) consoleLog(gm.colonySummary(g.id));
}

// Shows or changes the side the player fights on. The side is kept as a guild id, and an empty id
// means neutral.
void cmdSide(const CommandLine& c) {
    GuildManager& gm = GuildManager::get();
    if (c.count() < 2) {
        consoleLog("Current side: " + (gm.playerSide.empty() ? std::string("neutral") : gm.playerSide));
        return;
    }
    const std::string& id = c.word(1);
    // Checked before the guild lookup, so this word clears the side and is never searched for as
    // an id.
    if (id == "neutral") {
        gm.playerSide.clear();
        consoleLog("You are now neutral.");
        return;
    }
    // The side changes only once the guild is found; an unknown id leaves the old side in place.
    // The id is stored, while the name is used just for the message.
    if (const Guild* g = gm.findById(id)) {
        gm.playerSide = id;
        consoleLog("You joined the war as a mercenary for " + g->name + "!");
        return;
    }
    consoleLog("Guild not found: " + id);
}

namespace {
// A war line is kept to 199 bytes, cut where no letter is split.
std::string capped(std::string line, size_t most) {
    if (line.size() <= most) return line;
    // In UTF-8 the bytes inside a letter begin with the bits 10, so the cut steps back until it
    // stands on a letter's first byte. If a two-byte letter fills bytes 198 and 199, a cut at 199
    // moves to 198 and the whole letter goes. Reading line[cut] is in range because the line is
    // longer than the limit here.
    size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
    return line;
}
}  // namespace

// Lists the wars or declares one between two guild ids. Subcommands are matched as typed, so
// capitals lead to the usage line.
void cmdWar(const CommandLine& c) {
    GuildManager& gm = GuildManager::get();
    const std::string& sub = c.word(1);
    if (sub == "list") {
        if (gm.wars.empty()) {
            consoleLog("No active wars.");
            return;
        }
        for (const GuildWar& w : gm.wars)
            consoleLog(capped(formatLine("%s vs %s  score=%d  [%s]", w.attacker.c_str(), w.defender.c_str(), w.score,
                                         warStatusLabel(w.status)),
                              199));
        return;
    }
    // Both ids are needed, which makes four words with the command; a shorter declare falls
    // through to the usage line.
    if (sub == "declare" && c.count() >= 4) {
        // An empty string from declareWar means success; anything else is the reason, shown to the
        // player.
        const std::string error = gm.declareWar(c.word(2), c.word(3));
        consoleLog(error.empty() ? "War declared: " + c.word(2) + " vs " + c.word(3) : "Error: " + error);
        return;
    }
    consoleLog("Usage: /war declare <attackerID> <defenderID>  |  /war list");
}

void cmdTrade(const CommandLine& c) {
    GuildManager& gm = GuildManager::get();
    const std::string& sub = c.word(1);
    if (sub == "list") {
        if (gm.tradeRoutes.empty()) {
            consoleLog("No trade routes established.");
            return;
        }
        for (const TradeRoute& r : gm.tradeRoutes) {
            // The blockader is named only while the route is blockaded. In other states this stays
            // empty and the line simply ends after the amounts.
            const std::string by = r.status == TradeRouteStatus::BLOCKADED ? " (by " + r.blockader + ")" : "";
            consoleLog(formatLine("%s -> %s  [%s]  food=%d/day coin=%d/day%s", r.supplierId.c_str(),
                                  r.receiverId.c_str(), tradeStatusLabel(r.status), r.foodPerDay, r.coinPerDay,
                                  by.c_str()));
        }
        return;
    }
    // The three subcommands here all need both ids, so the count is checked once for them. An
    // unknown word or a missing id ends at the usage line below.
    if (c.count() >= 4) {
        const std::string& from = c.word(2);
        const std::string& to = c.word(3);
        if (sub == "link") {
            // The player chooses only the two ends; the daily food and coin are fixed amounts.
            const std::string error = gm.addTradeAgreement(from, to, TRADE_FOOD_PER_DAY, TRADE_COIN_PER_DAY);
            consoleLog(error.empty() ? "Trade route established: " + from + " -> " + to : "Error: " + error);
            return;
        }
        if (sub == "blockade") {
            // The local player's name goes along as the blockader, together with the blockade's
            // length in seconds.
            const std::string error = gm.blockadeRoute(from, to, g_localUsername, TRADE_BLOCKADE_SECONDS);
            // Returning on an error keeps the notice below from announcing a blockade that was
            // refused.
            if (!error.empty()) {
                consoleLog("Error: " + error);
                return;
            }
            consoleLog("You are blockading: " + from + " -> " + to);
            notifyBack("Blockade started! Collect tax each colony tick.", 4.0f, 1.0f, 0.6f, 0.1f);
            return;
        }
        if (sub == "lift") {
            gm.liftBlockade(from, to);
            consoleLog("Blockade lifted: " + from + " -> " + to);
            return;
        }
    }
    consoleLog("Usage: /trade link|blockade|lift|list [fromID] [toID]");
}
