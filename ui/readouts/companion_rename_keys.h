#pragma once

// The companion rename box's keys: Escape closes it unchanged, Backspace
// deletes, the main Enter names the companion it was opened on (a live one
// by id, a stored one by its place) and closes. The keypad's Enter does not
// confirm. Every press and repeat is claimed while the box is open.
bool companionRenameKeys(int key, int action, int mods);
