#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "kit/overlay.h"

// The player roster in the lower-right corner: the local player, then every
// remote player heard from in the last ROSTER_HEARD_SECONDS, with role
// colours, health and mana bars, level, fishing mark and tag; a tooltip for
// the hovered row; and a box of the guild wars being fought. Rebuilt from
// the live records every frame; it keeps nothing and takes no clicks.

inline constexpr double ROSTER_HEARD_SECONDS = 10.0;

// One row. (The companion list at the right edge has rows of its own.)
struct PlayerRosterEntry {
    std::string name;
    std::string tag;
    float r = 0, g = 0, b = 0;
    float hp = 0, maxHp = 0;
    float mana = 0, maxMana = 0;
    uint16_t level = 0;
    bool isLocal = false;
    bool fishing = false;
};

// The rows at steady-clock second `now`: the local row first, then the
// remote players in the endpoint's own order.
std::vector<PlayerRosterEntry> playerRosterEntries(double now);

// The text a row's name shows: the "[Kingfisher] " form for the holder of
// the top fish record, cut to fit with "...".
std::string rosterNameText(const std::string& name, bool kingfisher);

// A war's line in the war box: "attacker vs defender  [score]", the guild
// names cut with "..." (the longer one first) so the line keeps within
// maxGlyphs and its score shows whole.
std::string rosterWarLine(const std::string& attacker, const std::string& defender, int score, size_t maxGlyphs);

// The tooltip lines for a player: name and role, then the groups.
std::vector<std::string> rosterTooltipLines(const std::string& name);

// Draws the roster, the hovered row's tooltip and the war box for a W x H
// framebuffer, each with a flush of its own. `now` is the steady clock in
// seconds (a test passes its own).
void drawRoster(int W, int H, PmFlushFn flush, double now);
void drawRoster(int W, int H);
