/*
 * Lets the player give a builder NPC a blueprint, point it at a supply chest, or cancel its work.
 * A blueprint index becomes a list of block placements relative to where the NPC stands, and that
 * list is stored in the NPC's task; no block is placed here. Drawing and clicking share one
 * layout, whose lower half shifts with whether the NPC is building. The panel keeps the NPC's id
 * rather than a pointer and looks it up again for each draw and click.
 */
#include "ui/panels/builder_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "kit/widgets/framed_window.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "world/world.h"

// The position in this table is the index that queueBlueprint switches on, so the two must keep
// the same order. The wood and stone numbers feed the materials list and decide how far the lines
// below it move down; queueing ignores them. The count of five is also written into the row loops,
// the clamp and the range checks.
const BuilderBlueprint BUILDER_BLUEPRINTS[5] = {
    {"Small Cottage", "5x5 base, 3 walls, flat roof (25 blocks)", 12, 6},
    {"Watchtower", "3x3 base, 8 high (56 blocks)", 4, 18},
    {"Stone Wall", "10x1x3 wall (30 blocks)", 0, 30},
    {"Fence Row", "10 fence posts (10 blocks)", 10, 0},
    {"Storage Room", "7x5 room with shelves (64 blocks)", 8, 24},
};
// The selected row. Closing the panel does not reset it, so the next builder's panel opens with
// the same blueprint selected.
int g_builderBlueprint = 0;

namespace {

// Collects placements for one blueprint. The world is only read, so a cell queued twice passes the
// test both times and is listed twice.
struct Queue {
    World& world;
    std::vector<BuildPlaceOp>& out;
    void add(int x, int y, int z, BlockType b) {
        // Cells that already hold a block are left out, so a blueprint laid over terrain gives a
        // shorter list. The height test comes first, so getBlock is asked only for y from 0 to
        // 255; a cell outside that range is queued without a look.
        if (y >= 0 && y <= 255 && world.getBlock(x, y, z) != B_AIR) return;
        out.push_back({x, y, z, static_cast<uint16_t>(b)});
    }
};

// A room of width w (dx from x0), height h, front wall at z0 (with a doorway
// two high at dx door), back wall at z0 + 4, side walls between; with a roof
// it also fills the top layer between the walls. Queued column by column.
void queueRoom(Queue& q, glm::ivec3 o, int dxFrom, int dxTo, int height, int door, bool roof, BlockType b) {
    // The room begins three cells beyond the builder's own z and is five deep, so the NPC stands
    // outside its front wall.
    const int zFront = o.z + 3, zBack = o.z + 7;
    for (int dx = dxFrom; dx <= dxTo; ++dx)
        for (int dy = 0; dy < height; ++dy)
            for (int z = zFront; z <= zBack; ++z) {
                const bool side = dx == dxFrom || dx == dxTo;
                bool in = false;
                // The doorway is left out at dy 0 and 1 only, so the wall closes above it. With dx
                // from 0 to 6 and door 3, the opening is in the middle of the front.
                if (z == zFront) in = !(dx == door && dy <= 1);
                else if (z == zBack) in = true;
                else in = side || (roof && dy == height - 1);
                if (in) q.add(o.x + dx, o.y + dy, z, b);
            }
}

}  // namespace

// Gives the cells in the order they are queued, with o as the builder's own cell. An index outside
// 0 to 4 gives an empty list.
std::vector<BuildPlaceOp> queueBlueprint(World& world, int index, glm::ivec3 o) {
    std::vector<BuildPlaceOp> out;
    Queue q{world, out};
    switch (index) {
        // With the roof flag off, the top layer holds walls only and the inside stays open to the
        // sky.
        case 0: queueRoom(q, o, -2, 2, 3, 0, false, B_WOOD); break;
        case 1:
            // Each of the eight layers is a ring of eight cells round an empty core at dx 0, z +
            // 4.
            for (int dy = 0; dy <= 7; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int z = o.z + 3; z <= o.z + 5; ++z)
                        if (!(dx == 0 && z == o.z + 4)) q.add(o.x + dx, o.y + dy, z, B_STONE_BRICKS);
            // The crown is a front and a back row of three, with the row between them left open.
            for (int dx = -1; dx <= 1; ++dx) {
                q.add(o.x + dx, o.y + 8, o.z + 3, B_STONE_BRICKS);
                q.add(o.x + dx, o.y + 8, o.z + 5, B_STONE_BRICKS);
            }
            break;
        case 2:
            for (int dx = 0; dx <= 9; ++dx)
                for (int dy = 0; dy <= 2; ++dy) q.add(o.x + dx, o.y + dy, o.z + 3, B_STONE_BRICKS);
            break;
        case 3:
            // The rail repeats the posts' upper cells: the builder skips a
            // cell already filled, so the second entry only costs a look.
            for (int dx = 0; dx <= 8; dx += 2) {
                q.add(o.x + dx, o.y, o.z + 3, B_WOOD);
                q.add(o.x + dx, o.y + 1, o.z + 3, B_WOOD);
            }
            // The rail covers dx 0 to 9, and its five even cells up to 8 repeat the posts' upper
            // ones. On clear ground the list therefore has 20 entries for 15 different cells.
            for (int dx = 0; dx <= 9; ++dx) q.add(o.x + dx, o.y + 1, o.z + 3, B_WOOD);
            break;
        case 4: queueRoom(q, o, 0, 6, 4, 3, true, B_COBBLESTONE); break;
        default: break;
    }
    return out;
}

// The flag alone is not enough: a builder whose list has run empty counts as idle even while the
// flag is still set.
bool builderIsBuilding(const NPC& npc) { return npc.blueprintTask.repairing && !npc.blueprintTask.work.empty(); }

// Searches a box of 21 x 7 x 21 cells round the NPC and stores the nearest chest in its task.
// Finding none overwrites an earlier choice with zeros, which the panel shows as no chest.
void assignNearestChest(World& world, NPC& npc) {
    // floor is needed for negative positions: -0.5 belongs to cell -1, while a plain cast would
    // give 0.
    const glm::ivec3 b(static_cast<int>(std::floor(npc.pos.x)), static_cast<int>(std::floor(npc.pos.y)),
                       static_cast<int>(std::floor(npc.pos.z)));
    // Larger than any distance inside the box, whose far corner is a little over 16 away, so the
    // starting value rules no chest out.
    float best = 20.0f;
    bool found = false;
    glm::ivec3 at(0);
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dz = -10; dz <= 10; ++dz) {
                const glm::ivec3 c = b + glm::ivec3(dx, dy, dz);
                const BlockType k = world.getBlock(c.x, c.y, c.z);
                if (k != B_CHEST && k != B_GUILD_CHEST) continue;
                // Measured from the NPC's exact position to the cell's lowest corner, not its
                // centre.
                const float d = glm::length(npc.pos - glm::vec3(c));
                // The strict comparison keeps the first chest found when two are equally far.
                if (d < best) {
                    best = d;
                    at = c;
                    found = true;
                }
            }
    int32_t* s = npc.blueprintTask.supplyChest;
    s[0] = found ? at.x : 0;
    s[1] = found ? at.y : 0;
    s[2] = found ? at.z : 0;
}

// Replaces whatever the NPC was building with the chosen blueprint, starting from where it stands
// now. Returns the number of entries queued, which is 0 when every cell is already filled. The
// supply chest is left as it was.
int startBuilding(World& world, NPC& npc, int index) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    t.work.clear();
    t.blueprint.clear();
    const glm::ivec3 o(static_cast<int>(std::floor(npc.pos.x)), static_cast<int>(std::floor(npc.pos.y)),
                       static_cast<int>(std::floor(npc.pos.z)));
    t.work = queueBlueprint(world, index, o);
    // After this the first queued cell is at the back of the list, so taking entries off the back
    // gives them in queueing order: a tower's lowest layer comes out first.
    std::reverse(t.work.begin(), t.work.end());
    // Copied after the reversal, so both lists begin with the same entries in the same order.
    t.blueprint = t.work;
    t.repairing = true;
    t.complete = false;
    npc.role = 9;
    npc.state = 0;
    t.post = npc.pos;
    return static_cast<int>(t.work.size());
}

// Drops the remaining work but leaves the role, the post, the chest and the blueprint copy alone.
// Blocks already placed stay in the world.
void cancelBuild(NPC& npc) {
    npc.blueprintTask.repairing = false;
    npc.blueprintTask.work.clear();
    npc.state = 0;
}

namespace {
// The close box turns brighter red under the pointer.
const FramedWindowLook BUILDER_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                     .ground = {0.06f, 0.09f, 0.06f, 0.97f},
                                     .cornerArm = 0,
                                     .barHeight = 30,
                                     .bar = {0.08f, 0.13f, 0.08f},
                                     .ruleHeight = 2,
                                     .rule = {0.3f, 0.8f, 0.3f},
                                     .titleScale = 1.05f,
                                     .titleDx = 10,
                                     .titleDrop = 22,
                                     .title = {0.4f, 1.0f, 0.4f},
                                     .closeSize = 22,
                                     .closeRight = 28,
                                     .closeDrop = 28,
                                     .close = {.fill = {0.3f, 0.05f, 0.05f, 0.9f},
                                               .bevel = false,
                                               .litOnHover = true,
                                               .hoverFill = {0.7f, 0.05f, 0.05f, 0.9f},
                                               .textScale = 1.0f,
                                               .text = {1.0f, 0.5f, 0.5f},
                                               .hoverText = {1.0f, 0.5f, 0.5f},
                                               .centred = false,
                                               .textDx = 6,
                                               .textDy = 5}};
}  // namespace

// Taken from the same frame description that draws the window, so a change to the close box there
// moves its click area too.
PmBtn BuilderPanelLayout::close() const { return framedWindowLayout(panel(), BUILDER_FRAME).close; }

// Repeats the steps that place the materials list in buildBuilderPanel, and the two must change
// together. With wood and stone both needed the text position is L - 76 and the button sits at L -
// 122; with stone only they are L - 62 and L - 108. The clamp keeps the table lookup in range for
// a bad index.
PmBtn BuilderPanelLayout::assign(int blueprint) const {
    const BuilderBlueprint& bp = BUILDER_BLUEPRINTS[std::clamp(blueprint, 0, 4)];
    float s = y0 + L - 48;
    if (bp.wood > 0) s = y0 + L - 62;
    if (bp.stone > 0) s -= 14;
    return {x0 + 257.6f, s - 46, 160, 22};
}

BuilderPanelLayout builderPanelLayout(int w, int h, const NPC& npc) {
    BuilderPanelLayout l;
    l.x0 = (static_cast<float>(w) - 460.0f) / 2.0f;
    l.y0 = (static_cast<float>(h) - 390.0f) / 2.0f;
    // L is the height of the dividing line. It sits 68 lower while building, to make room for the
    // progress bar, the chest line and the cancel button, and the blueprint section hangs from it.
    // Cancelling a build therefore moves those rows up.
    l.L = builderIsBuilding(npc) ? 238.0f : 306.0f;
    return l;
}

// Fills the two vertex lists from the NPC's state and the pointer without changing the NPC.
// Rectangles are appended in painting order, so a button's or row's background has to come before
// anything laid on it.
void buildBuilderPanel(int w, int h, const NPC& npc, float mx, float my, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    const BuilderPanelLayout l = builderPanelLayout(w, h, npc);
    const float x0 = l.x0, y0 = l.y0, L = l.L;
    const NPC::GuildBlueprintTask& t = npc.blueprintTask;
    char buf[128];
    // The limit of 80 cuts a long name short instead of writing past the buffer.
    std::snprintf(buf, 80, "ASSIGN BUILDER:  %s", foldForFont8x8(npcDisplayName(npc)).c_str());
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, l.panel(), buf, BUILDER_FRAME);
    pm_pushText(glyphs, "STATUS", x0 + 10, y0 + 342, 0.9f, 0.6f, 1.0f, 0.6f, 1.0f);
    // Position (0, 0, 0) stands for no chest, matching what assignNearestChest writes when it
    // finds none; one nonzero coordinate is enough to count as assigned.
    const bool hasChest = t.supplyChest[0] != 0 || t.supplyChest[1] != 0 || t.supplyChest[2] != 0;
    if (builderIsBuilding(npc)) {
        std::snprintf(buf, sizeof buf, "Building... %d blocks remaining", static_cast<int>(t.work.size()));
        pm_pushText(glyphs, buf, x0 + 14, y0 + 324, 0.85f, 0.3f, 1.0f, 0.5f, 1.0f);
        const float R = static_cast<float>(t.work.size()), K = static_cast<float>(t.blueprint.size());
        const float f = R + K >= 1.0f ? 1.0f - R / (R + K) : 1.0f;
        pm_pushRect(rects, x0 + 14, y0 + 310, 432, 10, 0.1f, 0.1f, 0.1f, 0.9f);
        pm_pushRect(rects, x0 + 14, y0 + 310, 432 * f, 10, 0.2f, 0.9f, 0.2f, 1.0f);
        if (hasChest)
            std::snprintf(buf, sizeof buf, "Material chest: (%d,%d,%d)", t.supplyChest[0], t.supplyChest[1],
                          t.supplyChest[2]);
        else
            std::snprintf(buf, sizeof buf, "Material chest: none (builder uses world blocks)");
        pm_pushText(glyphs, buf, x0 + 14, y0 + 292, 0.8f, 0.7f, 0.7f, 0.5f, 1.0f);
        // Drawn only in this branch, and the click handler tests for it under the same condition.
        const PmBtn c = l.cancel();
        pm_pushRect(rects, c.x, c.y, c.w, c.h, c.contains(mx, my) ? 0.7f : 0.3f, 0.08f, 0.08f, 0.9f);
        pm_pushText(glyphs, "CANCEL BUILD", x0 + 22, y0 + 252, 0.9f, 1.0f, 0.5f, 0.5f, 1.0f);
    } else {
        // The text holds a dash beyond plain ASCII, so it goes through the font's folding first.
        const std::string idle = foldForFont8x8("Idle \u2014 ready for assignment");
        pm_pushText(glyphs, idle.c_str(), x0 + 14, y0 + 324, 0.85f, 0.6f, 0.8f, 0.6f, 1.0f);
    }
    pm_pushRect(rects, x0 + 8, y0 + L, 444, 1, 0.3f, 0.5f, 0.3f, 0.7f);
    pm_pushText(glyphs, "BLUEPRINT", x0 + 10, y0 + L - 14, 0.9f, 0.9f, 0.75f, 0.3f, 1.0f);
    for (int i = 0; i < 5; ++i) {
        const PmBtn r = l.row(i);
        // Selection is tested before hovering, so the selected row keeps its look under the
        // pointer.
        const bool sel = i == g_builderBlueprint;
        if (sel) {
            pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.12f, 0.2f, 0.12f, 0.95f);
            pm_pushRect(rects, r.x, r.y + 28, 239, 2, 0.3f, 0.8f, 0.3f, 1.0f);
        } else if (r.contains(mx, my)) {
            pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.1f, 0.15f, 0.1f, 0.95f);
        } else {
            pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.06f, 0.08f, 0.06f, 0.95f);
        }
        const BuilderBlueprint& bp = BUILDER_BLUEPRINTS[i];
        if (sel)
            pm_pushText(glyphs, bp.name, x0 + 20, r.y + 16, 0.95f, 0.3f, 1.0f, 0.3f, 1.0f);
        else
            pm_pushText(glyphs, bp.name, x0 + 20, r.y + 16, 0.95f, 0.75f, 0.85f, 0.55f, 1.0f);
        pm_pushText(glyphs, bp.description, x0 + 20, r.y + 3, 0.72f, 0.5f, 0.6f, 0.5f, 1.0f);
    }
    // Guards the table lookup below; with an index out of range the whole materials column, its
    // button included, is left out.
    if (g_builderBlueprint >= 0 && g_builderBlueprint <= 4) {
        const BuilderBlueprint& bp = BUILDER_BLUEPRINTS[g_builderBlueprint];
        pm_pushText(glyphs, "MATERIALS NEEDED:", x0 + 257.6f, y0 + L - 32, 0.85f, 0.8f, 0.7f, 0.4f, 1.0f);
        // S is the height of the next text line and moves down 14 for each material listed, so a
        // blueprint without wood or stone leaves no gap.
        float S = y0 + L - 48;
        if (bp.wood > 0) {
            std::snprintf(buf, sizeof buf, "Wood Logs x%d", bp.wood);
            pm_pushText(glyphs, buf, x0 + 261.6f, S, 0.8f, 0.7f, 0.5f, 0.3f, 1.0f);
            S = y0 + L - 62;
        }
        if (bp.stone > 0) {
            std::snprintf(buf, sizeof buf, "Stone/Brick x%d", bp.stone);
            pm_pushText(glyphs, buf, x0 + 261.6f, S, 0.8f, 0.6f, 0.6f, 0.6f, 1.0f);
            S -= 14;
        }
        if (hasChest) {
            std::snprintf(buf, sizeof buf, "Chest: (%d,%d,%d)", t.supplyChest[0], t.supplyChest[1], t.supplyChest[2]);
            pm_pushText(glyphs, buf, x0 + 257.6f, S - 6, 0.78f, 0.3f, 1.0f, 0.5f, 1.0f);
        } else {
            pm_pushText(glyphs, "Chest: not assigned", x0 + 257.6f, S - 6, 0.78f, 0.6f, 0.6f, 0.5f, 1.0f);
        }
        // The button's box comes from the layout and its label from S. Both follow the same steps,
        // which puts the label 6 above the button's lower edge.
        const PmBtn a = l.assign(g_builderBlueprint);
        if (a.contains(mx, my))
            pm_pushRect(rects, a.x, a.y, a.w, a.h, 0.12f, 0.4f, 0.12f, 0.9f);
        else
            pm_pushRect(rects, a.x, a.y, a.w, a.h, 0.06f, 0.2f, 0.06f, 0.9f);
        pm_pushText(glyphs, "ASSIGN NEAREST CHEST", x0 + 261.6f, S - 40, 0.72f, 0.4f, 1.0f, 0.4f, 1.0f);
    }
    // Shown while building as well: pressing it then swaps the current work for the selected
    // blueprint.
    const PmBtn s = l.start();
    if (s.contains(mx, my))
        pm_pushRect(rects, s.x, s.y, s.w, s.h, 0.12f, 0.5f, 0.12f, 0.97f);
    else
        pm_pushRect(rects, s.x, s.y, s.w, s.h, 0.06f, 0.25f, 0.06f, 0.97f);
    pm_pushRect(rects, x0 + 140, y0 + 44, 180, 2, 0.3f, 0.9f, 0.3f, 1.0f);
    pm_pushText(glyphs, "START BUILDING", x0 + 166, y0 + 24, 1.1f, 0.4f, 1.0f, 0.4f, 1.0f);
}

// Returns the panel's builder, or null when the panel is closed, no id is set, or the NPC is gone
// or dead. Looking it up each time avoids holding a pointer to an NPC that has since been removed.
NPC* builderPanelNpc() {
    if (!g_builderPanelOpen || !g_npcs || g_builderPanelNPC == 0) return nullptr;
    NPC* n = g_npcs->find(g_builderPanelNPC);
    return n && !n->dead ? n : nullptr;
}

namespace {

void closePanel() {
    g_builderPanelOpen = false;
    // Id 0 means no builder, so builderPanelNpc finds nothing until another id is set.
    g_builderPanelNPC = 0;
    updateCursorMode();
}

}  // namespace

void drawBuilderPanel(int w, int h) {
    const NPC* n = builderPanelNpc();
    // With the builder gone nothing is drawn, but the panel still counts as open; the next click
    // closes it.
    if (!n || !g_world) return;
    std::vector<float> rects, glyphs;
    buildBuilderPanel(w, h, *n, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY), rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}

// Works through the controls in turn and stops at the first one hit. The layout is built from the
// NPC's state before the click takes effect, so it matches the panel as last drawn for that state.
void builderPanelClick(const ClickEvent& ev) {
    NPC* n = builderPanelNpc();
    if (!n || !g_world) return closePanel();
    const BuilderPanelLayout l = builderPanelLayout(ev.fbW, ev.fbH, *n);
    const float mx = ev.mx, my = ev.my;
    if (l.close().contains(mx, my)) return closePanel();
    for (int i = 0; i < 5; ++i)
        if (l.row(i).contains(mx, my)) {
            g_builderBlueprint = i;
            return;
        }
    // The building test is needed because the cancel box has a position even when it isn't drawn;
    // without it, a click there could cancel for an idle builder.
    if (builderIsBuilding(*n) && l.cancel().contains(mx, my)) return cancelBuild(*n);
    if (g_builderBlueprint >= 0 && g_builderBlueprint <= 4 && l.assign(g_builderBlueprint).contains(mx, my))
        return assignNearestChest(*g_world, *n);
    if (l.start().contains(mx, my)) {
        // The count is taken before the panel closes, since closing clears the id. It counts list
        // entries, so cells already filled are not included and the fence's repeated cells are.
        const int queued = startBuilding(*g_world, *n, g_builderBlueprint);
        closePanel();
        notifyFront("Builder assigned! " + std::to_string(queued) + " blocks queued.", 3.0f, 0.4f, 1.0f, 0.4f);
    }
}
