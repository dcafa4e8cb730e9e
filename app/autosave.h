#pragma once
#include <functional>
#include <string>

#include "core/save_hooks.h"

// Saving while playing: the five-minute autosave and the throttled save that
// follows block edits made by remote players on a host.

constexpr float AUTOSAVE_PERIOD = 300.0f;
constexpr double REMOTE_EDIT_SAVE_GAP = 10.0;

extern float g_autosaveClock;  // game seconds since the last autosave tick; 0 when play begins

// Advances the autosave clock; every AUTOSAVE_PERIOD it saves when a save path
// is set, and tells the player how it went ("World autosaved." only after a
// save that worked). Returns true when it saved; a failed save leaves pending
// remote edits pending.
bool tickAutosave(float dt, const std::string& savePath, const SaveRoutine& save);

// A host saves after remote players' block edits, but at most once every
// REMOTE_EDIT_SAVE_GAP seconds, so a fast digger cannot stall its frames.
class RemoteEditSaver {
public:
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Saves when dirty and the gap since the last save has passed; true when it saved.
    bool tick(double now, const std::string& savePath, const SaveRoutine& save);
    // A full save happened elsewhere (autosave, pause menu): nothing is pending.
    void saved(double now);

private:
    bool dirty_ = false;
    double lastSave_ = -1e9;
};

extern RemoteEditSaver g_remoteEditSaver;

// Shared reporting: standard error and a notice when a save failed.
void reportSaveFailure(const std::string& savePath, const char* what);
// Makes the save-everything routine tell the player, by a notice, about each
// file beside the world file that it could not write.
void installSaveFailureNotices();
