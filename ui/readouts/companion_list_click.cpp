/*
 * Turns presses on the companion roster into storing, recalling or opening the rename box. Rows
 * and their boxes come from the same functions that draw the roster, so a hit on row r leads
 * through its index to the live or stored companion shown there. A rename only fills the shared
 * rename state here; the box's own keys apply it.
 */
#include "ui/readouts/companion_list_click.h"

#include <vector>

#include "core/game_globals.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "ui/readouts/companion_roster.h"

namespace {

// Live companions beyond this many stay stored: the player leads five.
constexpr int MAX_LIVE_COMPANIONS = 5;

int liveCompanions(const NpcList& npcs) {
    int n = 0;
    // Knocked-out companions count too, since dead is not tested.
    for (const NPC& c : npcs)
        if (c.isCompanion && c.owner == 0) ++n;
    return n;
}

std::string storedName(const NPCManager::StoredCompanion& s) {
    return s.name.empty() ? std::string(mobDesc(s.kind).name) : s.name;
}

// One target at a time: id 0 with a place for a stored companion, or an id with place -1 for a
// live one.
void openRename(std::string name, uint32_t id, int storeIdx) {
    g_renameCompanionBuf = std::move(name);
    g_renameCompanionId = id;
    g_renameCompanionStoreIdx = storeIdx;
    g_renameCompanionOpen = true;
    updateCursorMode();
}

}  // namespace

bool companionListClick(const ClickEvent& ev) {
    if (!g_npcs || !(ev.leftPress() || ev.rightPress())) return false;
    // While play holds the pointer its position is only the sum of the
    // view's turns: a strike or a placement must not land on a row there.
    const InputSeam& seam = inputSeam();
    if (seam.cursorCaptured()) return false;
    NPCManager& m = *g_npcs;
    const std::vector<RosterEntry> rows = companionRosterEntries(m.npcs, m.storedCompanions);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!companionRosterRow(ev.fbW, ev.fbH, static_cast<int>(r)).contains(ev.mx, ev.my)) continue;
        const RosterEntry e = rows[r];
        if (ev.rightPress()) {
            if (e.stored)
                openRename(storedName(m.storedCompanions[static_cast<size_t>(e.index)]), 0, e.index);
            else {
                const NPC& n = m.npcs[static_cast<size_t>(e.index)];
                openRename(companionShownName(n), n.id, -1);
            }
        } else if (!e.stored) {
            m.storeCompanion(e.index);
        } else if (liveCompanions(m.npcs) < MAX_LIVE_COMPANIONS && g_camera) {
            m.recallCompanion(e.index, g_camera->position + 2.0f * g_camera->front);
        }
        // A recall refused for a full party or a missing camera still claims the press.
        return true;
    }
    return false;
}
