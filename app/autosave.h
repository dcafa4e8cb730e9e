#pragma once
#include <functional>
#include <string>

#include "core/edit_save_clock.h"
#include "core/save_hooks.h"

// Saving while playing: the five-minute autosave, beside the save clock of
// block edits (core/edit_save_clock.h) that writes unsaved edits within a
// minute.

constexpr float AUTOSAVE_PERIOD = 300.0f;

extern float g_autosaveClock;  // game seconds since the last autosave tick; 0 when play begins

// Advances the autosave clock; every AUTOSAVE_PERIOD it saves when a save path
// is set, and tells the player how it went ("World autosaved." only after a
// save that worked). Returns true when it saved; a failed save leaves pending
// edits pending.
bool tickAutosave(float dt, const std::string& savePath, const SaveRoutine& save);

// The frame's saving: the autosave, then the save clock of block edits, which
// a world the autosave wrote leaves with nothing pending.
void saveStep(float dt, double now, const std::string& savePath, const SaveRoutine& save);

// Shared reporting: standard error and a notice when a save failed.
void reportSaveFailure(const std::string& savePath, const char* what);
// Makes the save-everything routine tell the player, by a notice, about each
// file beside the world file that it could not write.
void installSaveFailureNotices();
