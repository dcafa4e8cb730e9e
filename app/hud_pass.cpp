// The 2D pass of a normal frame, element by element in its fixed order.
#include "app/hud_pass.h"

#include <array>
#include <cstdio>

#include <GLFW/glfw3.h>

#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/notices.h"
#include "app/overlay_flush.h"
#include "app/panel_targets.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/joystick_pointer.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "input/trade/trade_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "ui/graphics_panel.h"
#include "ui/pause_menu.h"
#include "ui/items_gl.h"
#include "ui/sound_panel.h"
#include "world/world.h"


namespace {

struct Pass {
    int w, h;
    std::vector<std::string>* trace;
    std::vector<float> rects, glyphs;

    void mark(const char* name) {
        if (trace) trace->emplace_back(name);
    }
    // Runs a hook slot (when set) as one element of the pass.
    template <class F, class... A> void draw(const char* name, const F& f, A&&... args) {
        mark(name);
        if (f) f(std::forward<A>(args)...);
    }
    // Flushes what an element of ours built, so later elements lie on top.
    void flush() {
        flushOverlay(rects, glyphs, w, h);
        rects.clear();
        glyphs.clear();
    }
};

bool ask(const std::function<bool()>& q) { return q && q(); }

float processTime() { return static_cast<float>(glfwGetTime()); }

std::string tooltipText(int w, int h) {
    const bool bag = g_playerInv && g_playerInv->open;
    const bool creative = g_inventory && g_inventory->creativeOpen;
    if (bag || creative || g_bankOpen) {
        if (g_playerInv && !g_playerInv->tooltip.empty()) return g_playerInv->tooltip;
        if (g_inventory && !g_inventory->hoverText.empty()) return g_inventory->hoverText;
        return {};
    }
    if (!g_inventory) return {};
    const int slot = hotbarSlotAt(w, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY));
    if (slot < 0) return {};
    const HotbarSlot& s = g_inventory->slots[slot];
    if (s.count < 1) return {};
    char text[160];
    if (s.item != IT_NONE) {
        std::snprintf(text, sizeof text, "%s  [%d coins ea]", itemName(s.item), itemGoldValue(s.item));
    } else if (s.block != B_AIR) {
        if (!g_hudPassHooks.blockGoldValue) return blockName(s.block);
        std::snprintf(text, sizeof text, "%s  [%d coins ea]", blockName(s.block), g_hudPassHooks.blockGoldValue(s.block));
    } else {
        return {};
    }
    return text;
}

bool cursorVisible() {
    const InputSeam& seam = inputSeam();
    return !(seam.cursorCaptured && seam.cursorCaptured());
}

bool joystickPresent() { return g_window && (glfwJoystickPresent(GLFW_JOYSTICK_1) || glfwJoystickPresent(GLFW_JOYSTICK_2)); }

}  // namespace

void drawHudAndPanels(int w, int h, float dt, std::vector<std::string>* trace) {
    const HudPassHooks& k = g_hudPassHooks;
    Pass p{w, h, trace, {}, {}};
    // A panel whose creature is gone closes before anything below reads
    // through its pointer.
    closePanelsWithoutTarget();

    // Labels that hang in the world (speech bubbles with their nameplates,
    // the flying handycam's marker) lie under every screen: a screen opened
    // over the world hides them like it hides the world.
    p.draw("speechBubbles", k.speechBubbles, w, h, dt);
    glm::vec3 camPos;
    std::string camName;
    if (k.handycamInFlight && k.handycamInFlight(camPos, camName)) {
        p.mark("handycamLabel");
        buildHandycamLabel(w, h, g_frameView.viewProj, camPos, camName, p.rects, p.glyphs);
        p.flush();
    }

    PlayerInventory* bag = g_playerInv;
    if (bag && (!bag->tradeRequests.empty() || (bag->exchangeOpen && !bag->tradeMessage.empty()))) {
        p.mark("exchangeProceeds");
        answerTradeRequests(*bag);
    }
    if (bag && bag->shopOwner && bag->shopOpen) p.draw("shopOwnerToggle", k.syncShopOwnerToggle);
    p.mark("bagScreen");
    if (bag) {
        FurnaceContents* furnace = bag->furnaceOpen && g_world ? &g_world->getFurnace(bag->furnacePos) : nullptr;
        CauldronContents* cauldron = bag->cauldronOpen && g_world ? &g_world->getCauldron(bag->cauldronPos) : nullptr;
        // The open chest's own slots: without them the screen shows only the bag.
        std::array<ChestSlot, 27>* chest = bag->chestOpen && g_world ? &g_world->getChest(bag->chestPos) : nullptr;
        g_itemScreensGL.bag.draw(*bag, w, h, chest, furnace, cauldron);
    }
    if (ask(k.terminalOpen) || ask(k.televisionFeedShown)) p.draw("cameraPreview", k.renderCameraPreview);
    p.draw("terminal", k.terminal, w, h, processTime());
    if (g_pauseMenuOpen) {
        p.mark("pauseMenu");
        buildPauseMenu(w, h, g_mouseX, g_mouseY, p.rects, p.glyphs);
        p.flush();
        if (g_pauseMenuOpen && g_soundMenuOpen) {
            p.mark("soundMenu");
            buildSoundMenu(w, h, p.rects, p.glyphs);
            p.flush();
        }
        if (g_pauseMenuOpen && g_graphicsMenuOpen) {
            p.mark("graphicsMenu");
            buildGraphicsMenu(w, h, p.rects, p.glyphs);
            p.flush();
        }
        if (g_pauseMenuOpen && g_statsMenuOpen) p.draw("statsPanel", k.statsPanel, w, h);
        if (g_pauseMenuOpen && g_perfMenuOpen) p.draw("perfMenu", k.perfMenu, w, h);
    }
    if (g_consoleOpen) {
        p.mark("console");
        buildAdminConsole(w, h, p.rects, p.glyphs);
        p.flush();
    }
    if (g_rosterOpen || Network::get().inMultiplayer()) p.draw("roster", k.roster, w, h);
    if (g_guideOpen) p.draw("guide", k.guidePanel, w, h);
    if (g_billboardOpen) p.draw("billboard", k.billboardPanel, w, h);
    if (g_actionBlockOpen) p.draw("actionBlock", k.actionBlockPanel, w, h);
    if (g_dioramaOpen) p.draw("diorama", k.dioramaPanel, w, h);
    if (g_skinEditorOpen) p.draw("skinEditor", k.skinEditor, w, h);
    if (g_nbtOpen) p.draw("nbtPanel", k.nbtPanel, w, h);
    if (g_playerActionOpen) {
        p.mark("playerAction");
        std::string name = k.remotePlayerName ? k.remotePlayerName(g_playerActionPeer) : std::string();
        if (name.empty()) name = "Player";
        buildPlayerActionMenu(w, name, g_playerActionX, g_playerActionY, p.rects, p.glyphs);
        p.flush();
    }
    if (g_tradeOpen || g_tradeAskOpen) p.draw("trade", k.tradeWindow, w, h);
    if (g_npcMenuOpen) p.draw("npcContextMenu", k.npcContextMenu, w, h);
    if (g_dialogueOpen) p.draw("dialogue", k.dialoguePanel, w, h);
    if (g_npcInspectOpen) p.draw("npcInspect", k.npcInspectPanel, w, h);
    if (g_companionPanelOpen) p.draw("companionPanel", k.companionPanel, w, h);
    if (g_builderPanelOpen) p.draw("builderPanel", k.builderPanel, w, h);
    if (g_questPanelOpen) p.draw("questPanel", k.questPanel, w, h);
    if (g_guildHQOpen) p.draw("guildHQ", k.guildHQPanel, w, h);
    if (g_guildCreateOpen) p.draw("guildCreate", k.guildCreatePanel, w, h);
    if (k.partySize && k.partySize() >= 2) p.draw("party", k.partyPanel, w, h);
    if (g_petBattleOpen) p.draw("petBattle", k.petBattleScreen, w, h);
    if (g_companionPickerOpen) p.draw("companionPicker", k.companionPicker, w, h);
    if (g_bankOpen) p.draw("bank", k.bankPanel, w, h);
    if (g_oracleOpen) p.draw("oracle", k.oraclePanel, w, h);
    if (g_bookOpen) p.draw("bookReader", k.bookReader, w, h);
    if (ask(k.scriptEditorOpen)) p.draw("scriptEditor", k.scriptEditor, w, h, processTime());
    if (ask(k.blueprintEditorOpen)) p.draw("blueprintEditor", k.blueprintEditor, w, h, processTime());
    if (g_arcadeActive) p.draw("arcade", k.arcadeReadout, w, h);
    if (g_npcs) p.draw("companionRoster", k.companionRoster, w, h);
    if (g_npcShopOpen && bag && bag->shopOpen && !bag->tradeRequests.empty()) p.draw("merchantTrade", k.merchantTrade, w, h);
    // A request whose screen closed in the same poll is not carried out later.
    if (bag) bag->tradeRequests.clear();
    // The minimap's coordinates follow the feet, as its picture does.
    if (!ask(k.terminalOpen)) p.draw("minimap", k.minimap, w, h, g_camera ? g_camera->position : g_frameView.eye);
    if (g_mapOpen) p.draw("fullMap", k.fullMap, w, h, g_frameView.eye);

    p.mark("tooltip");
    const std::string tip = tooltipText(w, h);
    if (!tip.empty()) {
        buildTooltip(w, h, tip, g_mouseX, g_mouseY, p.rects, p.glyphs);
        p.flush();
    }
    p.draw("activityReadouts", k.activityReadouts, w, h);
    p.mark("notices");
    ageQuestNotifs(dt);
    buildQuestNotifs(layoutQuestNotifs(w, h), p.rects, p.glyphs);
    p.flush();
    p.draw("bossBar", k.bossBar, w, h);
    if (g_player) p.draw("alignmentAndAbility", k.alignmentAndAbility, w, h);
    p.draw("chat", k.chat, w, h);
    p.mark("cursorExtras");
    if (cursorVisible()) {
        buildCursorExtras(h, g_cursorIcon, g_mouseX, g_mouseY, joystickPresent(), g_joystickPointer.x,
                          g_joystickPointer.y, p.rects, p.glyphs);
        p.flush();
    }
    g_cursorIcon = 0;
}
