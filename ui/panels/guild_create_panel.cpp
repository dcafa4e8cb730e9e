#include "ui/panels/guild_create_panel.h"

#include <string>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "guilds/guild_registry.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"
#include "world/world.h"

namespace {

// Every founder's guild starts with the same colour.
const glm::vec3 FOUNDING_COLOUR{1.0f, 0.8f, 0.0f};

void closeFounding() {
    g_guildCreateOpen = false;
    g_guildCreateEditing = false;
}

void flushBatch(PmFlushFn flush, std::vector<float>& rects, std::vector<float>& glyphs, int W, int H) {
    flush(rects, glyphs, W, H);
    rects.clear();
    glyphs.clear();
}

// A flush that draws nothing: a press lays the panel out without a picture.
void foundingUnseen(const std::vector<float>&, const std::vector<float>&, int, int) {}

}  // namespace

GuildCreateLayout guildCreateLayout(int W, int H) {
    return {(static_cast<float>(W) - GuildCreateLayout::W) * 0.5f, (static_cast<float>(H) - GuildCreateLayout::H) * 0.5f};
}

bool foundGuildFromPanel() {
    if (g_guildCreateName.empty() || !g_world) return false;
    GuildManager& gm = GuildManager::get();
    const bool founded = gm.createGuild(g_localUsername, g_guildCreateName, FOUNDING_COLOUR).empty();
    if (founded) {
        const Guild* g = gm.findByMember(g_localUsername);
        g_world->setGuildBlock(g_guildHQPos, World::GuildBlockData{g_localUsername, g ? g->id : std::string(),
                                                                   g_guildCreateName});
        if (g_savePath && !g_savePath->empty()) g_world->saveGuildBlocks(*g_savePath);
        g_useHooks.claimCell(g_guildHQPos);
        // Only the game holding the server files writes the guild file.
        gm.saveIfHeld();
    }
    closeFounding();
    g_guildHQIsOwner = founded;
    g_guildHQOpen = founded;
    updateCursorMode();
    return founded;
}

namespace {

// A bevelled ground in a purple mount, no bar and no close box: CANCEL
// closes it.
const FramedWindowLook FOUNDING_FRAME{
    .edge = FramedWindowLook::Edge::Bevel, .ground = {0.08f, 0.06f, 0.14f, 0.94f},
    .edgeColour = {0.6f, 0.4f, 0.9f}, .cornerArm = 6, .mount = 4, .mountColour = {0.4f, 0.25f, 0.62f, 1.0f},
    .barHeight = 0, .titleScale = 1.1f, .titleDx = 130, .titleDrop = 18 + 8.8f, .title = {0.9f, 0.7f, 0.3f},
    .closeSize = 0};

// Edged along its top and bottom only, the caret a bar.
const TextFieldLook GUILD_NAME_FIELD{.fill = {0.12f, 0.1f, 0.2f, 1.0f}, .edge = {0.5f, 0.4f, 0.8f},
                               .focusedEdge = {0.5f, 0.4f, 0.8f}, .edgeWidth = 1, .sideEdges = false,
                               .caret = "|", .textScale = 0.95f, .padX = 6};

// CREATE and CANCEL: flat, a brighter stripe down the left edge, the label
// 22 in and centred up and down.
bool foundingButton(WidgetPanel& p, const PmBtn& r, const char* label, PmRgb fill, PmRgb stripe, PmRgb text) {
    const ButtonFace face{.fill = {fill.r, fill.g, fill.b, 0.95f},
                          .bevel = false,
                          .textScale = 0.95f,
                          .text = {text.r, text.g, text.b},
                          .hoverText = {text.r, text.g, text.b},
                          .centred = false,
                          .textDx = 22,
                          .textDy = (r.h - 8.0f * 0.95f) * 0.5f};
    const bool pressed = button(p, r, label, face);
    pm_pushRect(p.rects, r.x, r.y, 4, r.h, stripe.r, stripe.g, stripe.b, 1.0f);
    return pressed;
}

}  // namespace

GuildCreatePress layGuildCreatePanel(int W, int H, const PointerState& pointer, PmFlushFn flush) {
    const GuildCreateLayout l = guildCreateLayout(W, H);
    const float px = l.px, py = l.py;
    std::vector<float> rects, glyphs;
    WidgetPanel panel{rects, glyphs, pointer};
    GuildCreatePress pressed;
    framedWindow(panel, PmBtn{px, py, GuildCreateLayout::W, GuildCreateLayout::H}, "FOUND A GUILD", FOUNDING_FRAME);
    // A text of scale s stands 8 s high.
    pm_pushText(glyphs, "Enter guild name:", px + 20, l.down(58, 7.2f), 0.9f, 0.85f, 0.85f, 0.85f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);

    pressed.field = textField(panel, l.field(), g_guildCreateName, g_guildCreateEditing, true, GUILD_NAME_FIELD);
    flushBatch(flush, rects, glyphs, W, H);

    pressed.create = foundingButton(panel, l.create(), "CREATE", {0.15f, 0.45f, 0.15f}, {0.2f, 0.9f, 0.2f},
                                    {0.8f, 1.0f, 0.8f});
    pressed.cancel = foundingButton(panel, l.cancel(), "CANCEL", {0.45f, 0.1f, 0.1f}, {0.9f, 0.2f, 0.2f},
                                    {1.0f, 0.7f, 0.7f});
    flushBatch(flush, rects, glyphs, W, H);
    return pressed;
}

void drawGuildCreatePanel(int W, int H, PmFlushFn flush) { layGuildCreatePanel(W, H, PointerState{}, flush); }

void drawGuildCreatePanel(int W, int H) { drawGuildCreatePanel(W, H, pm_flush); }

void guildCreatePanelClick(const ClickEvent& ev) {
    // The press lands where the panel draws: it is laid out again with the
    // pointer down, and nothing drawn.
    const GuildCreatePress p = layGuildCreatePanel(ev.fbW, ev.fbH, PointerState{ev.mx, ev.my, true}, foundingUnseen);
    if (p.field) {
        g_guildCreateEditing = true;
    } else if (p.create) {
        foundGuildFromPanel();
    } else if (p.cancel) {
        closeFounding();
        updateCursorMode();
    }
}

bool guildCreateKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
        case GLFW_KEY_ENTER:  // the keypad's Enter founds nothing
            foundGuildFromPanel();
            break;
        case GLFW_KEY_BACKSPACE:
            if (!g_guildCreateName.empty()) g_guildCreateName.pop_back();
            break;
        case GLFW_KEY_ESCAPE:
            closeFounding();
            updateCursorMode();
            break;
        default:
            break;
    }
    return true;
}
