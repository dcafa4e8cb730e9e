#pragma once

struct ClickEvent;

// The companion roster's presses (the HUD list at the right edge): a left
// press stores a live companion or recalls a stored one, a right press opens
// the rename box on either. True when the press landed on a row.
bool companionListClick(const ClickEvent& ev);
