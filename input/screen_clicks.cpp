// Every screen that can take a press, in the order the 2D pass draws it
// (bottom first, as ScreenId orders the screens of the stack): a press is
// offered from the last row up, so of two open screens the one the player
// sees on top takes it.
#include "input/screen_clicks.h"

#include <iterator>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/panel_flags.h"
#include "input/cursor_mode.h"
#include "input/interact_steps.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/trade/trade_state.h"
#include "world/world.h"

namespace {

struct Row {
    bool (*open)();
    // Asked only while the row's screen is open: true when it took the press.
    bool (*take)(const ClickEvent&);
};

// Screens that take only left presses, over the whole window: an uninstalled
// handler still takes them, since the screen covers where the press landed.
template <ClickPanel P> bool leftPress(const ClickEvent& ev) {
    if (!ev.leftPress()) return false;
    if (const auto& f = g_interactHooks.panelClick[static_cast<int>(P)]) f(ev);
    return true;
}

template <ScreenId S> bool onStack() { return screenStack().isOpen(S); }

template <ScreenId S, ClickPanel P> constexpr Row leftPanel() { return {onStack<S>, leftPress<P>}; }

bool terminalTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    if (ev.leftPress() && h.terminalClick(ev)) updateCursorMode();
    return true;
}

// The creative screen takes every event, releases too (a drag ends on one).
bool creativeScreenOpen() { return g_inventory && onStack<ScreenId::Creative>(); }
bool creativeTake(const ClickEvent& ev) {
    g_interactHooks.creativeInput(CreativeEvent::button(ev), *g_inventory);
    return true;
}

// The character sheet takes every event; it acts only with a player.
bool characterSheetOpen() { return g_player && onStack<ScreenId::Character>(); }
bool characterTake(const ClickEvent& ev) {
    g_interactHooks.characterClick(ev, *g_player);
    return true;
}

// The branch chooser covers the window: it takes every event that no screen
// drawn over it took, so none strikes or breaks a block; a left press on a
// card's button chooses, and the pointer follows the choice.
bool branchChooserOpen() { return g_player && g_player->branchChoicePending(); }
bool branchChooserTake(const ClickEvent& ev) {
    if (g_interactHooks.branchChooserClick(ev, *g_player)) followBranchChoice();
    return true;
}

// The bag, with the station page it shows, takes every event, releases too.
bool bagScreenOpen() { return g_playerInv && onStack<ScreenId::Bag>(); }
bool bagTake(const ClickEvent& ev) {
    PlayerInventory& inv = *g_playerInv;
    std::array<ChestSlot, 27>* chest = inv.chestOpen ? &g_world->getChest(inv.chestPos) : nullptr;
    FurnaceContents* furnace = inv.furnaceOpen ? &g_world->getFurnace(inv.furnacePos) : nullptr;
    CauldronContents* cauldron = inv.cauldronOpen ? &g_world->getCauldron(inv.cauldronPos) : nullptr;
    g_interactHooks.bagClick(ev, inv, chest, furnace, cauldron);
    updateCursorMode();
    return true;
}

// The peripheral panel takes every event; only a left press acts.
bool peripheralTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    if (ev.leftPress() && h.peripheralClick(ev)) updateCursorMode();
    return true;
}

// The pause menu takes every event, releases too.
bool pauseTake(const ClickEvent& ev) {
    g_inputHooks.pauseMenuPress(ev.button, ev.action, ev.mx, ev.my, ev.fbW, ev.fbH);
    return true;
}

// The skin editor paints with both buttons and ends a stroke on a release.
bool skinEditorTake(const ClickEvent& ev) {
    if (!(ev.leftPress() || ev.rightPress() || ev.action == 0)) return false;
    g_interactHooks.skinEditorClick(ev);
    return true;
}

// The NPC editor is driven by keys alone: any button's press closes it, and
// it swallows releases.
bool npcEditorTake(const ClickEvent& ev) {
    if (!ev.press()) return true;
    if (const auto& f = g_interactHooks.panelClick[static_cast<int>(ClickPanel::NpcEditor)]) {
        f(ev);
    } else {
        g_nbtOpen = false;
        updateCursorMode();
    }
    return true;
}

// The trade window and the question before it share one screen's presses.
bool tradeOpen() { return g_tradeOpen || g_tradeAskOpen; }
bool tradeTake(const ClickEvent& ev) {
    if (!ev.press()) return false;
    if (const auto& f = g_interactHooks.panelClick[static_cast<int>(ClickPanel::Trade)]) f(ev);
    return true;
}

// The companion, builder and quest panels act only with their creature.
bool companionPanelOpen() {
    return g_companionPanelOpen && g_interactHooks.companionPanelHasTarget();
}
bool builderOpen() { return g_builderPanelOpen && g_builderPanelNPC; }
bool questOpen() {
    return g_questPanelOpen && g_interactHooks.questPanelHasNpc();
}

bool scriptEditorTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    if (ev.leftPress()) {
        h.scriptEditorClick(ev);
        if (!onStack<ScreenId::ScriptEditor>()) updateCursorMode();
    }
    return true;
}

bool blueprintEditorTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    if (ev.leftPress()) h.blueprintEditorClick(ev);
    return true;
}

// The HUD's companion list (the strip at the right edge), while the panel it
// opens is closed; only a press on one of its rows.
bool companionListOpen() { return g_npcs && !g_companionPanelOpen; }
bool companionListTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    if (ev.mx < ev.fbW - 198 || ev.mx > ev.fbW - 18) return false;
    if (!(ev.leftPress() || ev.rightPress())) return false;
    return h.companionListClick(ev);
}

// The minimap is always there; only a left press on it.
bool always() { return true; }
bool minimapTake(const ClickEvent& ev) {
    const InteractHooks& h = g_interactHooks;
    return ev.leftPress() && h.minimapClick(ev);
}

bool fullMapTake(const ClickEvent& ev) {
    if (!ev.press()) return false;
    g_interactHooks.mapClick(ev);
    return true;
}

// The emote wheel takes a left press only with a pose under the pointer.
bool emoteWheelTake(const ClickEvent& ev) {
    if (g_emoteHovered < 0 || !ev.leftPress()) return false;
    g_interactSteps.performEmote(g_emoteHovered);
    return true;
}

// A placed camera's view is drawn instead of the world and every screen, so
// it lies over all of them: it takes every event. It offers nothing to press
// (Escape leaves it), and nothing under it may take a press the player
// cannot see, nor may a press break or place a block out of sight.
bool placedCameraViewOpen() { return g_inputHooks.placedCameraView(); }
bool placedCameraViewTake(const ClickEvent&) { return true; }

// The camera drone's view, too, is drawn instead of the world and every
// screen, and the frame chooses it before a placed camera's: while the drone
// flies the pointer steers it, the movement keys fly it and Escape lands it;
// a press has nothing to reach, so the view takes every event and none
// breaks or places a block at the crosshair of the body left behind.
bool droneViewFlying() { return g_inputHooks.droneFlying(); }
bool droneViewTake(const ClickEvent&) { return true; }

// Bottom to top, as drawn.
constexpr Row ROWS[] = {
    {creativeScreenOpen, creativeTake},
    {characterSheetOpen, characterTake},
    {branchChooserOpen, branchChooserTake},
    {bagScreenOpen, bagTake},
    {onStack<ScreenId::Terminal>, terminalTake},
    {onStack<ScreenId::Peripheral>, peripheralTake},
    {onStack<ScreenId::Pause>, pauseTake},
    leftPanel<ScreenId::Guide, ClickPanel::Guide>(),
    leftPanel<ScreenId::Billboard, ClickPanel::Billboard>(),
    leftPanel<ScreenId::ActionBlock, ClickPanel::ActionBlock>(),
    leftPanel<ScreenId::Diorama, ClickPanel::Diorama>(),
    {onStack<ScreenId::SkinEditor>, skinEditorTake},
    {onStack<ScreenId::NpcEditor>, npcEditorTake},
    leftPanel<ScreenId::PlayerAction, ClickPanel::PlayerAction>(),
    {tradeOpen, tradeTake},
    leftPanel<ScreenId::NpcMenu, ClickPanel::NpcMenu>(),
    leftPanel<ScreenId::Dialogue, ClickPanel::Dialogue>(),
    leftPanel<ScreenId::NpcInspect, ClickPanel::NpcInspect>(),
    {companionPanelOpen, leftPress<ClickPanel::CompanionPanel>},
    {builderOpen, leftPress<ClickPanel::Builder>},
    {questOpen, leftPress<ClickPanel::QuestOffer>},
    leftPanel<ScreenId::GuildHQ, ClickPanel::GuildHQ>(),
    leftPanel<ScreenId::GuildCreate, ClickPanel::GuildCreate>(),
    leftPanel<ScreenId::PetBattle, ClickPanel::PetBattle>(),
    leftPanel<ScreenId::CompanionPicker, ClickPanel::CompanionPicker>(),
    leftPanel<ScreenId::Bank, ClickPanel::Bank>(),
    leftPanel<ScreenId::Oracle, ClickPanel::Oracle>(),
    leftPanel<ScreenId::Book, ClickPanel::Book>(),
    {onStack<ScreenId::ScriptEditor>, scriptEditorTake},
    {onStack<ScreenId::BlueprintEditor>, blueprintEditorTake},
    {companionListOpen, companionListTake},
    {always, minimapTake},
    {onStack<ScreenId::FullMap>, fullMapTake},
    {onStack<ScreenId::EmoteWheel>, emoteWheelTake},
    {placedCameraViewOpen, placedCameraViewTake},
    {droneViewFlying, droneViewTake},
};

}  // namespace

bool screensTakeClick(const ClickEvent& ev) {
    for (auto row = std::rbegin(ROWS); row != std::rend(ROWS); ++row)
        if (row->open() && row->take(ev)) return true;
    return false;
}
