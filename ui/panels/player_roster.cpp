/*
 * Turns the live player, network and guild records into rows and draws them as a corner panel, a
 * tooltip and a war box. Each frame first collects the rows, then fits them to the window height;
 * the panel, the hover test and the war box all work from that one fit, so they agree on where the
 * rows stand. Shapes and glyphs gather in two lists that are flushed part by part. Roles, groups
 * and the fish record are looked up by the name shown, not by the network id.
 */
#include "ui/panels/player_roster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "guilds/group_perms.h"
#include "guilds/guild_registry.h"
#include "guilds/permissions.h"
#include "input/panel_state.h"
#include "items/player.h"
#include "net/leaderboard.h"
#include "net/network.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"

namespace {

constexpr const char* KINGFISHER = "[Kingfisher] ";
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";
constexpr float PLAYER_ROW_STEP = 22.0f;
constexpr size_t TOOLTIP_GROUP_NAMES = 5;

// Without an installed hook everyone counts as an ordinary player, so the roster also works where
// no roles are known.
int rosterRoleOf(const std::string& name) {
    const auto& f = g_inputHooks.roleOf;
    return f ? f(name) : static_cast<int>(PlayerRole::PLAYER);
}

void rosterRoleColour(int role, PlayerRosterEntry& e) {
    if (role == static_cast<int>(PlayerRole::ADMIN) || role == static_cast<int>(PlayerRole::OWNER)) {
        e.r = 1.0f, e.g = 0.6f, e.b = 0.1f;
    } else if (role == static_cast<int>(PlayerRole::MODERATOR)) {
        e.r = 0.4f, e.g = 0.6f, e.b = 1.0f;
    } else {
        e.r = e.g = e.b = 0.8f;
    }
}

// Only the first fish record counts. The empty test must come first, since front() on an empty
// list is undefined.
bool holdsTopFish(const std::string& name) {
    return !g_leaderboard.fish.empty() && g_leaderboard.fish.front().player == name;
}

// The 8 x 8 font has no "…" or fishing hook: both go through the fold.
void rosterText(std::vector<float>& l, const std::string& s, float x, float y, float scale, float r, float g, float b) {
    const std::string folded = foldForFont8x8(s);
    pm_pushText(l, folded.c_str(), x, y, scale, r, g, b, 1.0f);
}

// A maximum of 0 gives an empty bar instead of a division by zero, and health above the maximum
// cannot push the bar past its track.
float rosterFraction(float v, float max) { return max <= 0.0f ? 0.0f : std::clamp(v / max, 0.0f, 1.0f); }

// A row's texts span 17 pixels (the name from 3 up, the tag from 13 to 19.4).
constexpr float PLAYER_ROW_STEP_MIN = 17.0f;
// The panel is 64 pixels more than its rows and stands 12 above the bottom;
// 4 more are kept free below the window's top.
constexpr float ROSTER_FRAME_H = 64.0f + 12.0f + 4.0f;

// The roster fitted to a window: with more players than 22-pixel rows the
// window holds, the rows draw closer (down to the 17 pixels their texts take);
// only past that are the last rows left out. The hover reads the same rows.
struct RosterFit {
    float step = PLAYER_ROW_STEP;
    int shown = 0;
};
// In a window 600 high the rows have 520 pixels. 20 players need 440 and keep the full step of 22;
// 26 would need 572, so the step becomes 520 / 26 = 20 and all still show; 40 would get 13, are
// held at 17, and only 30 rows are shown. The lower limit also keeps the division below from
// meeting a step of 0 when there is no room.
RosterFit rosterFit(int H, int n) {
    RosterFit f;
    const float room = std::max(static_cast<float>(H) - ROSTER_FRAME_H, 0.0f);
    if (n > 0 && PLAYER_ROW_STEP * static_cast<float>(n) > room)
        f.step = std::max(room / static_cast<float>(n), PLAYER_ROW_STEP_MIN);
    f.shown = std::min(n, static_cast<int>(room / f.step));
    // Even a window too low for a single row shows the first one, the local player; an empty list
    // stays at 0.
    f.shown = std::max(f.shown, std::min(n, 1));
    return f;
}

// Row 0 is the topmost, as y grows upward: three rows at step 22 start at 84, 62 and 40. n must be
// the number of rows shown, not of players online, or the rows would leave the panel.
float rosterRowY(int n, int i, float step = PLAYER_ROW_STEP) { return step * static_cast<float>(n - i) + 18.0f; }

void drawRosterPanel(int W, const std::vector<PlayerRosterEntry>& rows, const RosterFit& fit,
                     std::vector<float>& shapes, std::vector<float>& glyphs) {
    const int n = fit.shown;
    const float w = static_cast<float>(W), rowsH = fit.step * static_cast<float>(n), rowH = fit.step - 2;
    // The panel stands 12 above the bottom, its header bar 26 high along its
    // top with a faint rule just below it, 4 in from either end; no close box
    // (F1 opens and closes it).
    static const FramedWindowLook LOOK{.edge = FramedWindowLook::Edge::None,
                                       .ground = {0.04f, 0.04f, 0.06f, 0.88f},
                                       .barHeight = 26,
                                       .bar = {0.08f, 0.08f, 0.14f},
                                       .ruleHeight = 1,
                                       .rule = {0.3f, 0.3f, 0.5f},
                                       .ruleBelowBar = true,
                                       .ruleInset = 4,
                                       .ruleAlpha = 0.6f,
                                       .titleScale = 1.1f,
                                       .titleDx = 88,
                                       .titleDrop = 19,
                                       .title = {0.7f, 0.85f, 1.0f},
                                       .closeSize = 0};
    WidgetPanel panel{shapes, glyphs};
    framedWindow(panel, PmBtn{w - 292, 12, 280, rowsH + 64}, "PLAYERS [F1]", LOOK);
    for (int i = 0; i < n; ++i) {
        const PlayerRosterEntry& e = rows[static_cast<size_t>(i)];
        const float y = rosterRowY(n, i, fit.step);
        if (i % 2 == 0) pm_pushRect(shapes, w - 288, y + 1, 272, rowH, 0.07f, 0.07f, 0.1f, 0.7f);
        else pm_pushRect(shapes, w - 288, y + 1, 272, rowH, 0.05f, 0.05f, 0.08f, 0.7f);
        pm_pushRect(shapes, w - 280, y + 7, 8, 8, e.r, e.g, e.b, 1.0f);
        const bool king = holdsTopFish(e.name);
        // The record holder's gold replaces the role colour in the name only; the square before it
        // still shows the role. The longer text is drawn a little smaller.
        if (king) rosterText(glyphs, rosterNameText(e.name, true), w - 266, y + 3, 0.85f, 0.9f, 0.75f, 0.2f);
        else rosterText(glyphs, rosterNameText(e.name, false), w - 266, y + 3, 0.9f, e.r, e.g, e.b);
        const float f = rosterFraction(e.hp, e.maxHp), m = rosterFraction(e.mana, e.maxMana);
        pm_pushRect(shapes, w - 266, y + 13, 90, 4, 0.15f, 0.15f, 0.15f, 0.8f);
        // The bar turns from green to red as health falls: at a quarter it is 22.5 pixels wide
        // with red 0.65 and green 0.175.
        pm_pushRect(shapes, w - 266, y + 13, 90 * f, 4, 0.2f + 0.6f * (1 - f), 0.7f * f, 0.1f, 1.0f);
        pm_pushRect(shapes, w - 173, y + 13, 50, 4, 0.15f, 0.15f, 0.15f, 0.8f);
        pm_pushRect(shapes, w - 173, y + 13, 50 * m, 4, 0.2f, 0.4f, 0.9f, 1.0f);
        if (e.level != 0) rosterText(glyphs, "Lv" + std::to_string(e.level), w - 58, y + 3, 0.85f, 0.7f, 0.9f, 0.7f);
        if (e.fishing) rosterText(glyphs, "\xF0\x9F\x8E\xA3", w - 60, y + 13, 0.8f, 0.4f, 0.8f, 1.0f);
        // The tag shares its place with the fishing mark. They don't meet, because only the local
        // row gets a tag and only remote rows get the mark.
        if (!e.tag.empty()) rosterText(glyphs, e.tag, w - 58, y + 13, 0.8f, 0.5f, 0.5f, 0.5f);
    }
    // Counts all the rows, including those the window had no room to show.
    rosterText(glyphs, std::to_string(rows.size()) + " online", w - 188, 18, 0.85f, 0.5f, 0.7f, 0.5f);
}

void drawRosterTooltip(int W, int H, const std::vector<PlayerRosterEntry>& rows, const RosterFit& fit,
                       std::vector<float>& shapes, std::vector<float>& glyphs) {
    const int n = fit.shown;
    if (n < 1 || g_mouseX < W - 292 || g_mouseX > W - 12) return;
    const float my = static_cast<float>(H - g_mouseY);
    int hovered = -1;
    // Neighbouring rows share their border pixel, as both ends are included. The search runs from
    // the top and stops at the first hit, so the border belongs to the upper row.
    for (int i = 0; i < n && hovered < 0; ++i)
        if (rosterRowY(n, i, fit.step) <= my && my <= rosterRowY(n, i, fit.step) + fit.step) hovered = i;
    if (hovered < 0) return;
    const std::vector<std::string> lines = rosterTooltipLines(rows[static_cast<size_t>(hovered)].name);
    const float ht = 16.0f * static_cast<float>(lines.size()) + 12.0f;
    // The box is centred on the pointer, then kept 4 pixels inside the window. The upper limit is
    // applied last, so a box taller than the window loses its lower lines and keeps the name in
    // view.
    float ty = std::max(my - ht / 2, 4.0f);
    if (ty + ht > static_cast<float>(H) - 4) ty = static_cast<float>(H) - 4 - ht;
    // 558 is the panel's 292 plus the box's 260 and a gap of 6, so the tooltip ends just left of
    // the roster; from a width of 562 on, its left edge is at least 4.
    const float tx = W >= 562 ? static_cast<float>(W - 558) : static_cast<float>(W - 6);
    pm_pushRect(shapes, tx + 2, ty - 2, 260, ht, 0, 0, 0, 0.5f);
    pm_pushRect(shapes, tx, ty, 260, ht, 0.06f, 0.06f, 0.1f, 0.95f);
    pm_pushRect(shapes, tx, ty, 260, 1, 0.4f, 0.6f, 1.0f, 0.8f);
    pm_pushRect(shapes, tx, ty + ht - 1, 260, 1, 0.4f, 0.6f, 1.0f, 0.8f);
    pm_pushRect(shapes, tx, ty, 1, ht, 0.4f, 0.6f, 1.0f, 0.8f);
    pm_pushRect(shapes, tx + 259, ty, 1, ht, 0.4f, 0.6f, 1.0f, 0.8f);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& s = lines[k];
        const float y = ty + ht - 6 - 16.0f * static_cast<float>(k + 1);
        // The colour of the groups heading is chosen by its first letter. The name line is tested
        // first, so a player whose name begins with G keeps the title colour, and the group lines
        // begin with spaces.
        if (k == 0) rosterText(glyphs, s, tx + 6, y, 0.9f, 0.6f, 0.9f, 1.0f);
        else if (s.size() > 2 && s[0] == 'G') rosterText(glyphs, s, tx + 6, y, 0.9f, 0.7f, 0.7f, 0.5f);
        else rosterText(glyphs, s, tx + 6, y, 0.9f, 1.0f, 1.0f, 1.0f);
    }
}

// Stands directly above the roster panel, 4 pixels apart.
void drawRosterWars(int W, const RosterFit& fit, std::vector<float>& shapes, std::vector<float>& glyphs) {
    // These point into the guild manager's own list, which must not change until the lines below
    // are drawn.
    std::vector<const GuildWar*> active;
    for (const GuildWar& w : GuildManager::get().wars)
        if (w.status == WAR_ACTIVE) active.push_back(&w);
    if (active.empty()) return;
    const float k = static_cast<float>(active.size()), w = static_cast<float>(W);
    const float yB = 12 + fit.step * static_cast<float>(fit.shown) + 64 + 4;
    // A red band 2 high along its top stands for its bar, the title under it.
    static const FramedWindowLook LOOK{.edge = FramedWindowLook::Edge::None,
                                       .ground = {0.12f, 0.05f, 0.05f, 0.9f},
                                       .barHeight = 2,
                                       .bar = {0.9f, 0.2f, 0.2f},
                                       .titleScale = 1.0f,
                                       .titleDx = 8,
                                       .titleDrop = 16,
                                       .title = {1.0f, 0.3f, 0.3f},
                                       .closeSize = 0};
    WidgetPanel panel{shapes, glyphs};
    framedWindow(panel, PmBtn{w - 292, yB, 280, 22 + 18 * k}, "ACTIVE WARS", LOOK);
    // The lines stand 8 in from the box's left edge and end 8 short of its right.
    const size_t fits = glyphsThatFit(280.0f - 16.0f, 0.9f);
    for (size_t j = 0; j < active.size(); ++j) {
        const std::string line = rosterWarLine(active[j]->attacker, active[j]->defender, active[j]->score, fits);
        // Lines stack upward from the box's bottom: the first war is the lowest, and each further
        // one adds 18 to the height.
        rosterText(glyphs, line, w - 284, yB + 4 + 18 * static_cast<float>(j), 0.9f, 1.0f, 0.8f, 0.4f);
    }
}

}  // namespace

// The local row is always present, so the list is never empty. Without a player object it shows
// full stand-by bars and level 0, which the panel leaves unwritten.
std::vector<PlayerRosterEntry> playerRosterEntries(double now) {
    std::vector<PlayerRosterEntry> rows;
    PlayerRosterEntry me;
    me.name = g_localUsername.empty() ? "You" : g_localUsername;
    me.tag = "local";
    me.r = 0.4f, me.g = 1.0f, me.b = 0.5f;
    me.hp = me.maxHp = 100;
    me.mana = me.maxMana = 10;
    if (g_player) {
        me.hp = g_player->hp;
        me.maxHp = g_player->maxHp;
        me.mana = g_player->mana;
        me.maxMana = g_player->maxMana;
        // Clamped before narrowing to 16 bits: 70000 becomes 65535 and does not wrap round to
        // 4464.
        me.level = static_cast<uint16_t>(std::clamp(g_player->totalLevel, 0, 65535));
    }
    me.isLocal = true;
    rows.push_back(me);
    const Network& net = Network::get();
    for (const auto& [id, rp] : net.remotePlayers) {
        // `now` must come from the clock that stamps lastUpdate. Silent players are only skipped
        // here, so they return to the list with their next update.
        if (now - rp.lastUpdate > ROSTER_HEARD_SECONDS) continue;
        // A joined player's map holds its own record too (the host announces
        // every newcomer to all): that one is the local row already.
        if (net.isJoined() && id == net.localId) continue;
        PlayerRosterEntry e;
        e.name = rp.name.empty() ? "Player#" + std::to_string(id) : rp.name;
        // The name has to be set first, because the role is looked up by it; a nameless player is
        // looked up as "Player#" and the id.
        rosterRoleColour(rosterRoleOf(e.name), e);
        e.hp = rp.hp, e.maxHp = rp.maxHp;
        e.mana = rp.mana, e.maxMana = rp.maxMana;
        e.level = rp.level;
        e.fishing = rp.fishing;
        rows.push_back(std::move(e));
    }
    return rows;
}

std::string rosterNameText(const std::string& name, bool kingfisher) {
    if (kingfisher) {
        const std::string s = KINGFISHER + name;
        // The cut length is one below the tested limit, which leaves a place for the mark. Plain
        // names work alike: 14 characters stay whole, 15 are cut at 13.
        return s.size() > 22 ? cutWithMark(s, 21, ELLIPSIS, MarkPlace::After) : s;
    }
    return name.size() > 14 ? cutWithMark(name, 13, ELLIPSIS, MarkPlace::After) : name;
}

// The separator and the score are set aside first and the names share what is left. With 36 glyphs
// and a score of 5, "  [+5]" and " vs " take 10 and leave 26: names of 20 and 10 become 16 and 10,
// while two names of 20 get 13 each.
std::string rosterWarLine(const std::string& attacker, const std::string& defender, int score, size_t maxGlyphs) {
    static constexpr std::string_view VS = " vs ";
    char tail[32];
    std::snprintf(tail, sizeof tail, "  [%+d]", score);
    const size_t a = glyphCount(attacker), d = glyphCount(defender), fixed = VS.size() + std::strlen(tail);
    const size_t room = maxGlyphs > fixed ? maxGlyphs - fixed : 0;
    std::string shownA = attacker, shownD = defender;
    if (a + d > room) {
        // Each name keeps at least half the room, or all it needs when the
        // other leaves it more.
        const size_t half = room / 2;
        // The sizes are unsigned, so d is capped at room before the subtraction; a longer defender
        // would otherwise wrap it to a huge number.
        const size_t keepA = std::min(a, std::max(half, room - std::min(d, room)));
        shownA = cutWithMark(attacker, keepA);
        shownD = cutWithMark(defender, room - keepA);
    }
    return shownA + std::string(VS) + shownD + tail;
}

std::vector<std::string> rosterTooltipLines(const std::string& name) {
    std::vector<std::string> lines;
    lines.push_back(name + "  [" + roleName(rosterRoleOf(name)) + "]");
    const GroupPerms& gp = GroupPerms::get();
    const std::vector<std::string> groups = gp.playerGroups(name);
    // The tooltip colours this line by its leading G, so a new wording has to keep that letter or
    // change the test there.
    lines.push_back(groups.empty() ? "Groups: (none)" : "Groups:");
    for (const std::string& group : groups) {
        const std::vector<std::string> members = gp.groupMembers(group);
        std::string line = "  [" + group + "] ";
        for (size_t i = 0; i < members.size() && i < TOOLTIP_GROUP_NAMES; ++i) {
            if (i > 0) line += ", ";
            line += members[i];
        }
        // A group of seven shows five names and the dots, which keeps a large group on one line.
        if (members.size() > TOOLTIP_GROUP_NAMES) line += "...";
        lines.push_back(std::move(line));
    }
    return lines;
}

void drawRoster(int W, int H, PmFlushFn flush, double now) {
    const std::vector<PlayerRosterEntry> rows = playerRosterEntries(now);
    const RosterFit fit = rosterFit(H, static_cast<int>(rows.size()));
    std::vector<float> shapes, glyphs;
    drawRosterPanel(W, rows, fit, shapes, glyphs);
    flush(shapes, glyphs, W, H);
    // The lists are reused, so they are emptied after each flush, or the earlier part would be
    // drawn again. The tooltip and the war box push nothing when they have nothing to show, and
    // their flush is then skipped.
    shapes.clear(), glyphs.clear();
    drawRosterTooltip(W, H, rows, fit, shapes, glyphs);
    if (!shapes.empty()) flush(shapes, glyphs, W, H);
    shapes.clear(), glyphs.clear();
    drawRosterWars(W, fit, shapes, glyphs);
    if (!shapes.empty()) flush(shapes, glyphs, W, H);
}

void drawRoster(int W, int H) { drawRoster(W, H, pm_flush, networkSteadyNow()); }
