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
        if (g_useHooks.claimCell) g_useHooks.claimCell(g_guildHQPos);
        // Only the game holding the server files writes the guild file.
        gm.saveIfHeld();
    }
    closeFounding();
    g_guildHQIsOwner = founded;
    g_guildHQOpen = founded;
    updateCursorMode();
    return founded;
}

void drawGuildCreatePanel(int W, int H, PmFlushFn flush) {
    const GuildCreateLayout l = guildCreateLayout(W, H);
    const float px = l.px, py = l.py;
    std::vector<float> rects, glyphs;
    pm_pushBevelRect(rects, px - 4, py - 4, 428, 208, 0.4f, 0.25f, 0.62f, 1.0f, false);
    pm_pushBevelRect(rects, px, py, 420, 200, 0.08f, 0.06f, 0.14f, 0.94f, false);
    pm_pushPanelCorners(rects, px - 4, py - 4, 428, 208, 0.6f, 0.4f, 0.9f, 6);
    flushBatch(flush, rects, glyphs, W, H);

    // A text of scale s stands 8 s high.
    pm_pushText(glyphs, "FOUND A GUILD", px + 130, l.down(18, 8.8f), 1.1f, 0.9f, 0.7f, 0.3f, 1.0f);
    pm_pushText(glyphs, "Enter guild name:", px + 20, l.down(58, 7.2f), 0.9f, 0.85f, 0.85f, 0.85f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);

    const PmBtn field = l.field();
    pm_pushRect(rects, field.x, field.y, field.w, field.h, 0.12f, 0.1f, 0.2f, 1.0f);
    pm_pushRect(rects, field.x, field.y, field.w, 1, 0.5f, 0.4f, 0.8f, 1.0f);
    pm_pushRect(rects, field.x, field.y + field.h - 1, field.w, 1, 0.5f, 0.4f, 0.8f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);

    const std::string text = g_guildCreateName + (g_guildCreateEditing ? "|" : "");
    pm_pushText(glyphs, text.c_str(), px + 24, pm_textMiddle(field, 0.95f), 0.95f, 1.0f, 1.0f, 1.0f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);

    const PmBtn create = l.create(), cancel = l.cancel();
    pm_pushRect(rects, create.x, create.y, create.w, create.h, 0.15f, 0.45f, 0.15f, 0.95f);
    pm_pushRect(rects, create.x, create.y, 4, create.h, 0.2f, 0.9f, 0.2f, 1.0f);
    pm_pushRect(rects, cancel.x, cancel.y, cancel.w, cancel.h, 0.45f, 0.1f, 0.1f, 0.95f);
    pm_pushRect(rects, cancel.x, cancel.y, 4, cancel.h, 0.9f, 0.2f, 0.2f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);

    pm_pushText(glyphs, "CREATE", px + 82, pm_textMiddle(create, 0.95f), 0.95f, 0.8f, 1.0f, 0.8f, 1.0f);
    pm_pushText(glyphs, "CANCEL", px + 272, pm_textMiddle(cancel, 0.95f), 0.95f, 1.0f, 0.7f, 0.7f, 1.0f);
    flushBatch(flush, rects, glyphs, W, H);
}

void drawGuildCreatePanel(int W, int H) { drawGuildCreatePanel(W, H, pm_flush); }

void guildCreatePanelClick(const ClickEvent& ev) {
    const GuildCreateLayout l = guildCreateLayout(ev.fbW, ev.fbH);
    if (l.field().contains(ev.mx, ev.my)) {
        g_guildCreateEditing = true;
    } else if (l.create().contains(ev.mx, ev.my)) {
        foundGuildFromPanel();
    } else if (l.cancel().contains(ev.mx, ev.my)) {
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
