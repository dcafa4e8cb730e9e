/*
 * Connects the oracle panel's clicks and keys, and the computed signal, to slots in three separate
 * hook tables.
 */
#include "app/oracle_wiring.h"

#include "ui/circuitry/oracle_panel.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "story/oracle.h"

void installOracle() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Oracle)] = oraclePanelClick;
    g_inputHooks.oracleKeys = oraclePanelKeys;
    // The slot receives one cell vector, while the computation takes three separate coordinates.
    g_useHooks.oracleSignal = [](glm::ivec3 cell) { return computeOracleSignal(cell.x, cell.y, cell.z); };
}
