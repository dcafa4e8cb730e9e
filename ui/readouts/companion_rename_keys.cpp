#include "ui/readouts/companion_rename_keys.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"

namespace {

void closeRename() {
    g_renameCompanionOpen = false;
    g_renameCompanionId = 0;
    g_renameCompanionStoreIdx = -1;
    updateCursorMode();
}

// The companion the box names gets the text (a live one as the name it is
// shown and saved by, as a stored one keeps it); one that is gone by now (died,
// stored or recalled while the box was open) is left alone.
void applyRename(NPCManager& m) {
    if (g_renameCompanionId != 0) {
        if (NPC* n = m.find(g_renameCompanionId)) n->customName = g_renameCompanionBuf;
    } else if (g_renameCompanionStoreIdx >= 0 &&
               static_cast<size_t>(g_renameCompanionStoreIdx) < m.storedCompanions.size()) {
        m.storedCompanions[static_cast<size_t>(g_renameCompanionStoreIdx)].name = g_renameCompanionBuf;
    }
}

}  // namespace

bool companionRenameKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            closeRename();
            break;
        case GLFW_KEY_BACKSPACE:
            if (!g_renameCompanionBuf.empty()) g_renameCompanionBuf.pop_back();
            break;
        case GLFW_KEY_ENTER:  // the keypad's Enter names nobody
            if (!g_npcs) break;
            applyRename(*g_npcs);
            closeRename();
            break;
        default:
            break;
    }
    return true;
}
