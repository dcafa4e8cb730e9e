/*
 * Plugs the inspect sheet, the wand editor and the builder and companion panels into the shared
 * click and key tables.
 */
#include "ui/panels/npc_sheets_wiring.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/builder_panel.h"
#include "ui/panels/companion_panel.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/npc_inspect_panel.h"

void installNpcSheets() {
    auto& click = g_interactHooks.panelClick;
    click[static_cast<int>(ClickPanel::NpcInspect)] = npcInspectClick;
    click[static_cast<int>(ClickPanel::NpcEditor)] = npcEditorClick;
    click[static_cast<int>(ClickPanel::Builder)] = builderPanelClick;
    click[static_cast<int>(ClickPanel::CompanionPanel)] = companionPanelClick;
    // Evaluated at each call, so the answer follows the companion panel's current NPC, not the one
    // at install time.
    g_interactHooks.companionPanelHasTarget = [] { return companionPanelNpc() != nullptr; };
    g_inputHooks.npcEditorKeys = npcEditorKey;
}
