#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "guilds/trade_route.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

struct ClickEvent;

// The guild headquarters panel of a recorded guild block: the guild's name
// and level, its members, colony figures and trade routes, PICK UP for the
// block's owner and CLOSE. It reads everything afresh every frame; only PICK
// UP changes anything.

// The panel's height for m member lines, r trade routes and a colony line
// wrapped onto c rows: room for all, and never under 300.
int guildHQPanelHeight(int members, int routes, int colonyRows = 1);

// The panel takes no scroll: a longer list shows its first rows and a last
// row "+N more" for the rest, so the panel stays inside the smallest window
// with both lists at their caps.
constexpr size_t GUILD_HQ_MEMBER_ROWS = 12, GUILD_HQ_ROUTE_ROWS = 8;

// What the panel shows of the record at g_guildHQPos, read this frame.
struct GuildHQContents {
    std::string guildId;
    std::string guildName = "Unknown Guild";
    int level = 1;
    bool hasGuild = false;
    std::vector<std::string> memberLines;  // "[NPC] " before an NPC's name
    size_t membersMore = 0;                // members past the shown lines
    std::string colonyLine;                // empty without a guild
    std::vector<std::string> colonyRows;   // colonyLine wrapped inside the panel (its
                                           // figures run to ten digits)
    std::vector<TradeRoute> routes;        // those naming the guild, as shown
    size_t routesMore = 0;                 // routes past the shown ones
};
GuildHQContents guildHQContents();

// One route line as seen from guild `guildId`, e.g. "  G -> H  food:10/day",
// at most GUILD_ROUTE_LINE_MAX characters (what the panel holds at the
// lines' scale): the two guild names share what the rest leaves, a longer
// one cut and ending in "..".
constexpr size_t GUILD_ROUTE_LINE_MAX = 56;
std::string guildRouteLine(const std::string& guildId, const TradeRoute& route);

// The panel reads from the top down: the title band with its close mark,
// the name, the members, the colony and the routes, then the buttons along
// the bottom. Offsets are taken down from the panel's top edge; down(t, e)
// is where an element e high with its top t below that edge starts in
// overlay y (which grows upward).
struct GuildHQLayout {
    float px = 0, py = 0, hp = 300;
    static constexpr float W = 380;
    float down(float t, float e) const { return py + hp - t - e; }
    PmBtn titleBand() const { return {px, down(0, 32), 380, 32}; }
    PmBtn panel() const { return {px, py, W, hp}; }
    // The close box the panel's frame draws at its title band's right end.
    PmBtn closeMark() const;
    PmBtn pickUp() const { return {px + 20, down(hp - 44, 28), 110, 28}; }
    PmBtn close() const { return {px + 250, down(hp - 44, 28), 110, 28}; }
};
GuildHQLayout guildHQLayout(int W, int H, const GuildHQContents& c);

// PICK UP: the block goes back into the owner's bag through the edit road
// (so the other players see it go), and its record and claim are dropped.
// Refused, with a notice and nothing changed, when the bag cannot take it or
// the edit is refused. True when the block was picked up.
bool pickUpGuildBlock();

// What a press on the panel lands on, as laid out and drawn.
struct GuildHQPress {
    bool closeMark = false, pickUp = false, close = false;
};
// Lays out and draws the panel, a batch flushed at a time, and answers the
// pointer.
GuildHQPress layGuildHQPanel(int W, int H, const PointerState& pointer, PmFlushFn flush);
void drawGuildHQPanel(int W, int H, PmFlushFn flush);
void drawGuildHQPanel(int W, int H);

// A left press while the panel is open (every press is the panel's).
void guildHQPanelClick(const ClickEvent& ev);
