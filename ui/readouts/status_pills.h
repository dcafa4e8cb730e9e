#pragma once
#include <vector>

#include "kit/overlay.h"

class Player;

// A row of small squares near the top of the screen, one per timed effect
// on the player, each filled by the share of its time still left.

// The effects' seconds left (0 when inactive) and the parry window.
struct StatusTimes {
    float burn = 0.0f, freeze = 0.0f, poison = 0.0f, stun = 0.0f, home = 0.0f;
    bool parryActive = false;
    float parryTimer = 0.0f;
};

// The player's timers and the frame's parry window.
StatusTimes statusTimesOf(const Player& p);

// Appends the pills for a W x H window in their fixed order (BRN, FRZ, PSN,
// STN, PRY, HOME), each present one in the next slot; returns how many.
int buildStatusPills(int W, int H, const StatusTimes& t, std::vector<float>& rects, std::vector<float>& glyphs);

// Draws the local player's pills; flushes only when there is at least one.
void drawPlayerStatusEffects(int width, int height, PmFlushFn flush = pm_flush);
