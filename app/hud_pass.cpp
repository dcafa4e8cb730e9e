// The 2D pass of a normal frame, element by element in its fixed order.
#include "app/hud_pass.h"
#include "app/hud_pass_steps.h"

#include <array>
#include <cstdio>

#include <GLFW/glfw3.h>

#include "app/chat_party_wiring.h"
#include "app/economy_wiring.h"
#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/network_wiring.h"
#include "ui/hud/quest_notices.h"
#include "app/overlay_flush.h"
#include "app/panel_targets.h"
#include "app/world_pass.h"
#include "ui/circuitry/bank_panel.h"
#include "ui/circuitry/circuitry_screens.h"
#include "ui/hud/hud_elements.h"
#include "ui/circuitry/diorama_panel.h"
#include "ui/circuitry/oracle_panel.h"
#include "circuitry/pass_screens.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/console.h"
#include "ui/console_window.h"
#include "input/joystick_pointer.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "render/creatures/creature_renderer.h"
#include "ui/story/book_reader.h"
#include "ui/pause/graphics_panel.h"
#include "ui/guide_panel.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/speech_bubbles_view.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/creative_screen.h"
#include "ui/items_gl.h"
#include "ui/maps/full_map.h"
#include "ui/maps/minimap.h"
#include "ui/panels/action_block_panel.h"
#include "ui/panels/billboard_panel.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "ui/panels/npc_context_menu.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/player_roster.h"
#include "ui/panels/trade_panel.h"
#include "ui/pause/pause_menu.h"
#include "ui/pause/perf_panel.h"
#include "ui/readouts/activity_readouts.h"
#include "ui/readouts/alignment_readout.h"
#include "ui/readouts/arcade_readout.h"
#include "ui/readouts/boss_bar.h"
#include "ui/readouts/companion_roster.h"
#include "ui/readouts/party_panel.h"
#include "ui/skin/skin_editor.h"
#include "ui/pause/sound_panel.h"
#include "ui/pause/stats_panel.h"
#include "world/world.h"


namespace {

// State of one run of the pass. Elements that only build geometry append to the shared rects and
// glyphs and must be flushed before the next element draws, or they would land on top of it.
// Elements that draw themselves leave both lists alone.
struct Pass {
    int w, h;
    std::vector<std::string>* trace;
    std::vector<float> rects, glyphs;

    void mark(const char* name) {
        if (trace) trace->emplace_back(name);
    }
    // Runs a hook slot (when set) as one element of the pass.
    template <class F, class... A> void draw(const char* name, const F& f, A&&... args) {
        // The name is recorded even when the slot is empty, so a trace shows that the pass reached
        // the element, not that something was drawn.
        mark(name);
        if (f) f(std::forward<A>(args)...);
    }
    // Runs one element of the pass that draws itself.
    template <class F> void run(const char* name, const F& f) {
        mark(name);
        f();
    }
    // Runs one element of the pass with its arguments.
    template <class F, class... A> void call(const char* name, const F& f, A&&... args) {
        // Unlike draw, this does not test for an empty function: a std::function passed here must
        // be set, or the call throws.
        mark(name);
        f(std::forward<A>(args)...);
    }
    // Flushes what an element of ours built, so later elements lie on top.
    void flush() {
        // Without the clearing, the next flush would draw this element a second time, over
        // whatever came between.
        flushOverlay(rects, glyphs, w, h);
        rects.clear();
        glyphs.clear();
    }
};

float processTime() { return static_cast<float>(glfwGetTime()); }

// Picks one text or none. While the bag, the creative screen or the bank is open, only the
// screens' hover texts count, the bag's first, and the hotbar is not asked even if both are empty.
// Otherwise the hotbar slot under the pointer gives its name and value, unless it is empty.
std::string tooltipText(int w, int h) {
    const bool bag = g_playerInv && g_playerInv->open;
    const bool creative = g_inventory && g_inventory->creativeOpen;
    if (bag || creative || g_bankOpen) {
        if (g_playerInv && !g_bagScreen.tooltip.empty()) return g_bagScreen.tooltip;
        if (g_inventory && !creativeScreen().hoverText.empty()) return creativeScreen().hoverText;
        return {};
    }
    if (!g_inventory) return {};
    // The pointer's y is flipped for the hotbar test: with h = 720, a g_mouseY of 700 becomes 20.
    const int slot = hotbarSlotAt(w, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY));
    if (slot < 0) return {};
    const HotbarSlot& s = g_inventory->slots[slot];
    if (s.count < 1) return {};
    char text[160];
    // An item takes precedence over a block when a slot holds both. snprintf cuts a long name to
    // fit the buffer instead of overrunning it.
    if (s.item != IT_NONE) {
        std::snprintf(text, sizeof text, "%s  [%d coins ea]", itemName(s.item), itemGoldValue(s.item));
    } else if (s.block != B_AIR) {
        std::snprintf(text, sizeof text, "%s  [%d coins ea]", blockName(s.block), goldValueOfBlockId(s.block));
    } else {
        return {};
    }
    return text;
}

bool cursorVisible() {
    const InputSeam& seam = inputSeam();
    return !seam.cursorCaptured();
}

// The window test comes first, so GLFW is not asked about joysticks when there is no window.
// Either of the first two joysticks is enough.
bool joystickPresent() { return g_window && (glfwJoystickPresent(GLFW_JOYSTICK_1) || glfwJoystickPresent(GLFW_JOYSTICK_2)); }

}  // namespace

// Stacking follows the order of the statements, so moving an element changes both what covers it
// and the trace. The open flags are read when their element's turn comes, so a step that closes a
// panel also keeps it from being drawn further down in the same frame.
void drawHudAndPanels(int w, int h, float dt, std::vector<std::string>* trace) {
    const HudPassHooks& k = g_hudPassHooks;
    const HudPassSteps& own = g_hudPassSteps;
    Pass p{w, h, trace, {}, {}};
    // A panel whose creature is gone closes before anything below reads
    // through its pointer.
    closePanelsWithoutTarget();

    // Labels that hang in the world (speech bubbles with their nameplates,
    // the flying handycam's marker) lie under every screen: a screen opened
    // over the world hides them like it hides the world.
    p.call("speechBubbles", own.speechBubbles, w, h, dt);
    glm::vec3 camPos;
    std::string camName;
    // camPos and camName are used only when the call reports a handycam in flight.
    if (thrownHandycamInFlight(camPos, camName)) {
        p.mark("handycamLabel");
        buildHandycamLabel(w, h, g_frameView.viewProj, camPos, camName, p.rects, p.glyphs);
        p.flush();
    }
    // The character screen and the branch chooser are screens too.
    p.call("playerHudScreens", own.playerHudScreens, w, h);

    PlayerInventory* bag = g_playerInv;
    // Answered before the bag screen is drawn, so the bag already holds the answer when it
    // appears. Queued requests are enough on their own, even with the exchange closed; a bare
    // message counts only while it is open.
    if (bag && (!bag->tradeRequests.empty() || (bag->exchangeOpen && !bag->tradeMessage.empty()))) {
        p.mark("exchangeProceeds");
        answerTradeRequests(*bag);
    }
    if (bag && bag->shopOwner && bag->shopOpen) p.run("shopOwnerToggle", [&] { syncShopOwnerToggle(); });
    p.mark("bagScreen");
    // Each container is looked up only while its screen is open and a world exists; otherwise the
    // bag screen gets null. The pointers lead into the world's own data and are not kept beyond
    // this draw.
    if (bag) {
        FurnaceContents* furnace = bag->furnaceOpen && g_world ? &g_world->getFurnace(bag->furnacePos) : nullptr;
        CauldronContents* cauldron = bag->cauldronOpen && g_world ? &g_world->getCauldron(bag->cauldronPos) : nullptr;
        // The open chest's own slots: without them the screen shows only the bag.
        std::array<ChestSlot, 27>* chest = bag->chestOpen && g_world ? &g_world->getChest(bag->chestPos) : nullptr;
        g_itemScreensGL.bag.draw(*bag, w, h, chest, furnace, cauldron);
    }
    // The preview is rendered ahead of the terminal screens, and also with no terminal open while
    // a television feed is showing.
    if (terminalScreenOpen() || own.televisionFeedShown()) {
        p.run("cameraPreview", [&] { renderCameraPreview(); });
    }
    p.mark("terminal");
    drawTerminalScreens(w, h, processTime());
    if (g_pauseMenuOpen) {
        p.mark("pauseMenu");
        buildPauseMenu(w, h, g_mouseX, g_mouseY, p.rects, p.glyphs);
        p.flush();
        // The menu flag is tested again for each page, so that a step above that closes the menu
        // also keeps its pages off the screen.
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
        if (g_pauseMenuOpen && g_statsMenuOpen) p.run("statsPanel", [&] { drawStatsPanel(w, h); });
        if (g_pauseMenuOpen && g_perfMenuOpen) p.run("perfMenu", [&] { drawPerfMenu(w, h); });
    }
    if (g_consoleOpen) {
        p.mark("console");
        buildAdminConsole(w, h, p.rects, p.glyphs);
        p.flush();
    }
    // In a multiplayer session drawRoster runs on every frame, even while g_rosterOpen is false.
    if (g_rosterOpen || Network::get().inMultiplayer()) p.run("roster", [&] { drawRoster(w, h); });
    if (g_guideOpen) p.run("guide", [&] { drawGuidePanel(w, h); });
    if (g_billboardOpen) p.run("billboard", [&] { drawBillboardPanel(w, h); });
    if (g_actionBlockOpen) p.run("actionBlock", [&] { drawActionBlockPanel(w, h); });
    if (g_dioramaOpen) p.run("diorama", [&] { drawDioramaPanel(w, h); });
    if (g_skinEditorOpen) p.run("skinEditor", [&] { drawSkinEditor(w, h); });
    if (g_nbtOpen) p.call("nbtPanel", own.nbtPanel, w, h);
    if (g_playerActionOpen) {
        p.mark("playerAction");
        std::string name = remotePlayerNameOf(g_playerActionPeer);
        if (name.empty()) name = "Player";
        buildPlayerActionMenu(w, name, g_playerActionX, g_playerActionY, p.rects, p.glyphs);
        p.flush();
    }
    if (g_tradeOpen || g_tradeAskOpen) p.run("trade", [&] { drawTradeUI(w, h); });
    if (g_npcMenuOpen) p.run("npcContextMenu", [&] { drawNpcContextMenu(w, h); });
    if (g_dialogueOpen) {
        p.call("dialogue", own.dialoguePanel, w, h);
    }
    if (g_npcInspectOpen) p.call("npcInspect", own.npcInspectPanel, w, h);
    if (g_companionPanelOpen) p.call("companionPanel", own.companionPanel, w, h);
    if (g_builderPanelOpen) p.call("builderPanel", own.builderPanel, w, h);
    // This is the one element taken from the hooks, whose slot may be empty, hence draw instead of
    // call.
    if (g_questPanelOpen) p.draw("questPanel", k.questPanel, w, h);
    if (g_guildHQOpen) p.run("guildHQ", [&] { drawGuildHQPanel(w, h); });
    if (g_guildCreateOpen) p.run("guildCreate", [&] { drawGuildCreatePanel(w, h); });
    // A count below two draws no party panel.
    if (partyMemberCount() >= 2) p.run("party", [&] { drawPartyPanel(w, h); });
    if (g_petBattleOpen) p.call("petBattle", own.petBattleScreen, w, h);
    if (g_companionPickerOpen) {
        // The renderer is tested inside the element, so the trace names the picker even when there
        // is nothing to draw it with.
        p.run("companionPicker", [&] {
            if (g_creatureRenderer) drawCompanionPicker(w, h, *g_creatureRenderer);
        });
    }
    if (g_bankOpen) p.run("bank", [&] { drawBankUI(w, h); });
    if (g_oracleOpen) p.run("oracle", [&] { drawOracleUI(w, h); });
    if (g_bookOpen) p.run("bookReader", [&] { drawBookReader(w, h); });
    if (scriptEditorScreenOpen()) p.run("scriptEditor", [&] { drawScriptEditorScreen(w, h, processTime()); });
    if (blueprintEditorScreenOpen()) p.run("blueprintEditor", [&] { drawBlueprintEditorScreen(w, h, processTime()); });
    if (g_arcadeActive) p.call("arcade", own.arcadeReadout, w, h);
    if (g_npcs) p.run("companionRoster", [&] { drawCompanionRoster(w, h); });
    // This comes after the bag screen was drawn, so what the trade changes in the bag shows there
    // from the next frame on.
    if (g_npcShopOpen && bag && bag->shopOpen && !bag->tradeRequests.empty()) {
        p.run("merchantTrade", [&] { answerOpenMerchantTrade(); });
    }
    // A request whose screen closed in the same poll is not carried out later.
    if (bag) bag->tradeRequests.clear();
    // The minimap's coordinates follow the feet, as its picture does.
    if (!terminalScreenOpen()) {
        // The view's eye stands in for the feet when there is no camera.
        const glm::vec3 feet = g_camera ? g_camera->position : g_frameView.eye;
        p.call("minimap", own.minimap, w, h, feet);
    }
    if (g_mapOpen) p.run("fullMap", [&] { fm_draw(w, h, g_frameView.eye); });

    p.mark("tooltip");
    // Worked out after the panels and maps, so the tooltip lies over them; the read-outs, notices
    // and chat below can still cover it.
    const std::string tip = tooltipText(w, h);
    if (!tip.empty()) {
        buildTooltip(w, h, tip, g_mouseX, g_mouseY, p.rects, p.glyphs);
        p.flush();
    }
    p.mark("activityReadouts");
    drawActivityReadouts(w, h, g_gameTime, processTime());
    p.mark("notices");
    // Ageing comes before the layout, so the notices are placed by their state in this frame.
    ageQuestNotifs(dt);
    buildQuestNotifs(layoutQuestNotifs(w, h), p.rects, p.glyphs);
    p.flush();
    p.mark("bossBar");
    drawBossHpBar(w, h);
    // The tint is handed over as a function, so the read-out decides itself whether and when to
    // use it.
    if (g_player) p.run("alignmentAndAbility", [&] { drawAlignmentAndAbility(w, h, processTime(), drawScreenTint); });
    p.mark("chat");
    drawChat(w, h);
    p.mark("cursorExtras");
    // Drawn last, so that the pointer's extras lie over every element of the pass. A captured
    // cursor gets none.
    if (cursorVisible()) {
        buildCursorExtras(h, g_cursorIcon, g_mouseX, g_mouseY, joystickPresent(), g_joystickPointer.x,
                          g_joystickPointer.y, p.rects, p.glyphs);
        p.flush();
    }
    // An icon lasts one frame: whatever wants it must set it again before the next one. The reset
    // also happens with the cursor hidden, so no old icon turns up when it returns.
    g_cursorIcon = 0;
}
