/*
 * Saves the world on two clocks, game seconds counted here and the block-edit clock in
 * g_editSaveClock, and tells the player when a save fails.
 */
#include "app/autosave.h"

#include <cstdio>

#include "ui/hud/quest_notices.h"
#include "world/save_all.h"

float g_autosaveClock = 0.0f;

void reportSaveFailure(const std::string& savePath, const char* what) {
    std::fprintf(stderr, "%s failed: could not write %s\n", what, savePath.c_str());
    notifyFront(std::string(what) + " failed - the world was not saved.", 4.0f, 1.0f, 0.35f, 0.3f);
}

void installSaveFailureNotices() {
    g_saveHooks.reportFailure = [](const std::string&, const char* what) {
        notifyFront(std::string("Could not save ") + what + ".", 4.0f, 1.0f, 0.35f, 0.3f);
    };
}

bool tickAutosave(float dt, const std::string& savePath, const SaveRoutine& save) {
    g_autosaveClock += dt;
    if (g_autosaveClock < AUTOSAVE_PERIOD) return false;
    // The clock restarts before the save is tried, so a failed save or an empty path waits another
    // 300 s instead of trying again every frame.
    g_autosaveClock = 0.0f;
    if (savePath.empty() || !save) return false;
    if (save()) {
        notifyFront("World autosaved.", 2.5f, 0.4f, 0.9f, 0.5f);
        return true;
    }
    reportSaveFailure(savePath, "Autosave");
    return false;
}

void saveStep(float dt, double now, const std::string& savePath, const SaveRoutine& save) {
    // The edit clock hears of the autosave before its own tick, so it need not write the same
    // world again in this frame.
    if (tickAutosave(dt, savePath, save)) g_editSaveClock.saved(now);
    g_editSaveClock.tick(now, savePath, save);
}
