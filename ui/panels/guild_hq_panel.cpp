#include "ui/panels/guild_hq_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "input/block_edit.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "world/world.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"

namespace {

// The colony line's scale; it wraps inside the panel's 14-pixel margins.
constexpr float COLONY_SCALE = 0.82f;

void closeHQPanel() {
    g_guildHQOpen = false;
    updateCursorMode();
}

void hqBatch(PmFlushFn flush, std::vector<float>& rects, std::vector<float>& glyphs, int W, int H) {
    flush(rects, glyphs, W, H);
    rects.clear();
    glyphs.clear();
}

void hqText(std::vector<float>& l, const std::string& s, float x, float y, float scale, float r, float g, float b) {
    pm_pushText(l, s.c_str(), x, y, scale, r, g, b, 1.0f);
}

// A flush that draws nothing: a press lays the panel out without a picture.
void hqUnseen(const std::vector<float>&, const std::vector<float>&, int, int) {}

}  // namespace

int guildHQPanelHeight(int members, int routes, int colonyRows) {
    const int extra = 22 * members + 14 * std::max(colonyRows - 1, 0) + (routes > 0 ? 22 + 18 * routes : 0);
    return extra <= 100 ? 300 : 200 + extra;
}

std::string guildRouteLine(const std::string& guildId, const TradeRoute& route) {
    const bool supplier = route.supplierId == guildId;
    const char* status = route.status == TradeRouteStatus::BLOCKADED   ? " [BLOCKADED]"
                         : route.status == TradeRouteStatus::SUSPENDED ? " [SUSPENDED]"
                                                                       : "";
    char tail[64];
    std::snprintf(tail, sizeof tail, "  food:%d/day%s", route.foodPerDay, status);
    // Two names of 24 characters ran far past the panel's right edge.
    const std::string& other = supplier ? route.receiverId : route.supplierId;
    const std::string arrow = supplier ? " -> " : " <- ";
    const size_t fixed = 2 + arrow.size() + std::strlen(tail);
    const size_t room = GUILD_ROUTE_LINE_MAX > fixed ? GUILD_ROUTE_LINE_MAX - fixed : 0;
    auto cut = [](const std::string& name, size_t n) { return cutWithMark(name, n, ".."); };
    // The shorter name keeps its whole length when it fits in half the room.
    const size_t half = room / 2;
    size_t mine = std::min(guildId.size(), half), theirs = std::min(other.size(), room - mine);
    mine = std::min(guildId.size(), room - theirs);
    return "  " + cut(guildId, mine) + arrow + cut(other, theirs) + tail;
}

GuildHQContents guildHQContents() {
    GuildHQContents c;
    if (g_world) {
        if (const World::GuildBlockData* d = g_world->getGuildBlock(g_guildHQPos)) {
            c.guildId = d->guildId;
            c.guildName = d->guildName;
        }
    }
    GuildManager& gm = GuildManager::get();
    const Guild* g = c.guildId.empty() ? nullptr : gm.findById(c.guildId);
    if (g) {
        c.hasGuild = true;
        c.level = g->level;
        // Past the cap the last row is "+N more".
        const size_t shown =
            g->members.size() > GUILD_HQ_MEMBER_ROWS ? GUILD_HQ_MEMBER_ROWS - 1 : g->members.size();
        for (size_t i = 0; i < shown; ++i) {
            const GuildMember& m = g->members[i];
            c.memberLines.push_back(m.npc ? "[NPC] " + m.name : m.name);
        }
        c.membersMore = g->members.size() - shown;
        // Four figures two blanks apart; a figure never breaks, the line
        // wraps between them.
        char piece[4][48];
        std::snprintf(piece[0], sizeof piece[0], "Pop: %d/%d", g->population, g->housing);
        std::snprintf(piece[1], sizeof piece[1], "Food: %d", g->food);
        std::snprintf(piece[2], sizeof piece[2], "Wealth: %d", g->wealth);
        std::snprintf(piece[3], sizeof piece[3], "Inf: %.0f", static_cast<double>(g->influence));
        const std::vector<std::string> pieces(std::begin(piece), std::end(piece));
        for (const std::string& p : pieces) c.colonyLine += (c.colonyLine.empty() ? "" : "  ") + p;
        c.colonyRows = packPieces(pieces, glyphsThatFit(GuildHQLayout::W - 28.0f, COLONY_SCALE), "  ");
    }
    if (!c.guildId.empty())
        for (const TradeRoute& r : gm.tradeRoutes)
            if (r.supplierId == c.guildId || r.receiverId == c.guildId) {
                if (c.routes.size() + 1 < GUILD_HQ_ROUTE_ROWS) c.routes.push_back(r);
                else ++c.routesMore;
            }
    // The cap's last row is the last route itself when it is the only one left.
    if (c.routesMore == 1) {
        for (auto r = gm.tradeRoutes.rbegin(); r != gm.tradeRoutes.rend(); ++r)
            if (r->supplierId == c.guildId || r->receiverId == c.guildId) {
                c.routes.push_back(*r);
                break;
            }
        c.routesMore = 0;
    }
    return c;
}

GuildHQLayout guildHQLayout(int W, int H, const GuildHQContents& c) {
    const int members = static_cast<int>(c.memberLines.size() + (c.membersMore > 0 ? 1 : 0));
    const int routes = static_cast<int>(c.routes.size() + (c.routesMore > 0 ? 1 : 0));
    const float hp = static_cast<float>(guildHQPanelHeight(members, routes, static_cast<int>(c.colonyRows.size())));
    return {(static_cast<float>(W) - GuildHQLayout::W) * 0.5f, (static_cast<float>(H) - hp) * 0.5f, hp};
}

bool pickUpGuildBlock() {
    if (!g_world) {
        closeHQPanel();
        return false;
    }
    World& w = *g_world;
    const glm::ivec3 cell = g_guildHQPos;
    const BlockType kind = w.getBlock(cell.x, cell.y, cell.z);
    BagSlot one;
    one.block = kind;
    one.count = 1;
    if (!g_playerInv || !g_playerInv->canTake(one)) {
        notifyFront(std::string("No room in your bag for the ") + blockName(kind) + ".", 3.0f, 1.0f, 0.4f, 0.2f);
        return false;
    }
    const EditResult edit = playerEdit(w, cell, B_AIR);
    if (edit == EditResult::Protected) notifyProtected(false);
    if (edit != EditResult::Done) return false;
    g_playerInv->addBlock(kind, 1);
    // The edit took the record and the claim with the block (and sent the
    // players' copy of the claims without it); the file follows.
    if (g_savePath && !g_savePath->empty()) w.saveGuildBlocks(*g_savePath);
    // A Trade Post taken back trades for no one.
    if (kind == B_TRADE_POST) g_interactHooks.removeTradePost(cell);
    closeHQPanel();
    return true;
}

namespace {

// A bevelled ground in a purple mount with gold corner marks; a bevelled
// brown band over a gold rule; an unlit close mark.
const FramedWindowLook HQ_FRAME{
    .edge = FramedWindowLook::Edge::Bevel, .ground = {0.06f, 0.05f, 0.12f, 0.92f},
    .edgeColour = {0.85f, 0.72f, 0.2f}, .cornerArm = 6, .mount = 4, .mountColour = {0.42f, 0.28f, 0.65f, 1.0f},
    .barHeight = 32, .bar = {0.18f, 0.14f, 0.06f}, .barAlpha = 0.97f, .barBevel = true,
    .ruleHeight = 2, .rule = {0.85f, 0.72f, 0.2f},
    .titleScale = 1.0f, .titleDx = 14, .titleDrop = 20, .title = {0.95f, 0.8f, 0.3f},
    .closeSize = 22, .closeRight = 26, .closeDrop = 26,
    .close = {.fill = {0.55f, 0.12f, 0.12f, 1.0f}, .bevelLit = false, .text = {1.0f, 0.75f, 0.75f},
              .hoverText = {1.0f, 0.75f, 0.75f}, .centred = false, .textDx = 7, .textDy = 7}};

// PICK UP and CLOSE: bevelled, unlit under the pointer, the label textDx in
// and centred up and down.
ButtonFace hqButtonFace(PmRgb fill, PmRgb text, float textDx) {
    ButtonFace f = placedLabelFace(fill, 0.97f, text, 0.95f, textDx, (28.0f - 8.0f * 0.95f) * 0.5f);
    f.bevelLit = false;
    return f;
}

}  // namespace

PmBtn GuildHQLayout::closeMark() const { return framedWindowLayout(panel(), HQ_FRAME).close; }

GuildHQPress layGuildHQPanel(int W, int H, const PointerState& pointer, PmFlushFn flush) {
    const GuildHQContents c = guildHQContents();
    const GuildHQLayout l = guildHQLayout(W, H, c);
    const float px = l.px;
    std::vector<float> rects, glyphs;
    WidgetPanel panel{rects, glyphs, pointer};
    GuildHQPress pressed;
    pressed.closeMark = framedWindow(panel, l.panel(), "GUILD HEADQUARTERS", HQ_FRAME).closePressed;
    hqBatch(flush, rects, glyphs, W, H);

    // Each text's top lies t below the panel's top edge; a text of scale s
    // stands 8 s high.
    auto line = [&](const std::string& s, float x, float t, float scale, float r, float g, float b) {
        hqText(glyphs, s, x, l.down(t, 8.0f * scale), scale, r, g, b);
    };
    line(c.guildName + "  (Lv " + std::to_string(c.level) + ")", px + 14, 42, 1.0f, 1.0f, 0.9f, 0.5f);
    line("Members:", px + 14, 68, 0.9f, 0.75f, 0.75f, 0.75f);
    hqBatch(flush, rects, glyphs, W, H);

    for (size_t k = 0; k < c.memberLines.size(); ++k) {
        const std::string& m = c.memberLines[k];
        const float t = 88 + 22 * static_cast<float>(k);
        if (m.find("[NPC]") != std::string::npos) line(m, px + 24, t, 0.88f, 0.3f, 0.9f, 0.9f);
        else line(m, px + 24, t, 0.88f, 0.4f, 1.0f, 0.4f);
    }
    float tM = 88 + 22 * static_cast<float>(c.memberLines.size());
    if (c.membersMore > 0) {
        line("+" + std::to_string(c.membersMore) + " more", px + 24, tM, 0.88f, 0.5f, 0.5f, 0.5f);
        tM += 22;
    }
    if (c.memberLines.empty() && c.membersMore == 0) {
        line("(no members yet)", px + 24, 88, 0.88f, 0.5f, 0.5f, 0.5f);
        tM = 110;
    }
    hqBatch(flush, rects, glyphs, W, H);

    if (c.hasGuild) {
        for (size_t k = 0; k < c.colonyRows.size(); ++k)
            line(c.colonyRows[k], px + 14, tM + 4 + 14 * static_cast<float>(k), COLONY_SCALE, 0.8f, 0.9f, 0.7f);
        tM += 20 + 14 * static_cast<float>(std::max<size_t>(c.colonyRows.size(), 1) - 1);
    }
    if (!c.routes.empty()) {
        line("Trade Routes:", px + 14, tM + 8, 0.88f, 0.85f, 0.72f, 0.2f);
        tM += 22;
        for (const TradeRoute& r : c.routes) {
            const std::string text = guildRouteLine(c.guildId, r);
            if (r.status == TradeRouteStatus::ACTIVE) line(text, px + 14, tM, 0.8f, 0.3f, 1.0f, 0.3f);
            else line(text, px + 14, tM, 0.8f, 1.0f, 0.3f, 0.3f);
            tM += 18;
        }
        if (c.routesMore > 0) line("  +" + std::to_string(c.routesMore) + " more", px + 14, tM, 0.8f, 0.5f, 0.5f, 0.5f);
    }
    hqBatch(flush, rects, glyphs, W, H);

    if (g_guildHQIsOwner)
        pressed.pickUp =
            button(panel, l.pickUp(), "PICK UP", hqButtonFace({0.1f, 0.22f, 0.42f}, {0.6f, 0.9f, 1.0f}, 20));
    pressed.close = button(panel, l.close(), "CLOSE", hqButtonFace({0.42f, 0.12f, 0.12f}, {1.0f, 0.7f, 0.7f}, 26));
    hqBatch(flush, rects, glyphs, W, H);
    return pressed;
}

void drawGuildHQPanel(int W, int H, PmFlushFn flush) { layGuildHQPanel(W, H, PointerState{}, flush); }

void drawGuildHQPanel(int W, int H) { drawGuildHQPanel(W, H, pm_flush); }

void guildHQPanelClick(const ClickEvent& ev) {
    // The press lands where the panel draws: it is laid out again with the
    // pointer down, and nothing drawn.
    const GuildHQPress p = layGuildHQPanel(ev.fbW, ev.fbH, PointerState{ev.mx, ev.my, true}, hqUnseen);
    if (p.pickUp) pickUpGuildBlock();
    else if (p.close || p.closeMark) closeHQPanel();
}
