/*
 * Stores the context menu's and the dialogue's handlers in the shared input tables, replacing
 * whatever those slots held before.
 */
#include "ui/panels/npc_panels_wiring.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/npc_context_menu.h"
#include "ui/panels/npc_dialogue_panel.h"

void installNpcPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::NpcMenu)] = npcContextMenuClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Dialogue)] = npcDialogueClick;
    g_inputHooks.dialogueKeys = npcDialogueKey;
}
