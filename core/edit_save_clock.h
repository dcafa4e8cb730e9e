#pragma once
#include <cstdio>
#include <string>

#include "core/save_hooks.h"

// The one clock that saves block edits, whoever made them: the local player,
// a joined player on the host, the weather or a creature. Every accepted edit
// marks the world unsaved; while it is, the world is written at most once
// every EDIT_SAVE_GAP seconds, so a fast digger cannot stall the frames and a
// crash loses at most that minute, whoever dug.
constexpr double EDIT_SAVE_GAP = 60.0;

class EditSaveClock {
public:
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Saves when dirty and the gap since the last save has passed; true when
    // it saved. A failed save stays pending and is tried again after the gap.
    bool tick(double now, const std::string& savePath, const SaveRoutine& save) {
        if (!dirty_ || now - lastSave_ < EDIT_SAVE_GAP) return false;
        if (savePath.empty() || !save) {
            dirty_ = false;
            return false;
        }
        lastSave_ = now;
        dirty_ = false;
        if (!save()) {
            std::fprintf(stderr, "Save after block edits failed: could not write %s\n", savePath.c_str());
            dirty_ = true;  // try again after the gap
        }
        return true;
    }
    // A full save happened elsewhere (autosave, pause menu): nothing is pending.
    void saved(double now) {
        dirty_ = false;
        lastSave_ = now;
    }

private:
    bool dirty_ = false;
    double lastSave_ = -1e9;
};

inline EditSaveClock g_editSaveClock;
