#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "kit/overlay.h"
#include "ui/readouts/world_boss_rows.h"

// The health bar of the nearest living world boss, at the top of the screen.

constexpr float BOSS_BAR_RANGE = 120.0f;  // blocks; a boss this far or farther is not shown
// The boss's name stands over the bar and no wider than it: a longer name is
// cut, with "..." at its end.
constexpr float BOSS_BAR_NAME_WIDTH = 400.0f;

// The row of the nearest living boss strictly nearer than BOSS_BAR_RANGE to
// `from` (straight-line distance), or -1. On a tie the earlier row wins.
int chooseWorldBoss(const std::vector<WorldBossRow>& rows, const NpcList& npcs, const glm::vec3& from);

// The bar of one boss for a W x H window: backdrop, frame, track, fill,
// ticks, phase line, name (cut to BOSS_BAR_NAME_WIDTH) and "<hp> / <max>  [Phase <n>]". t is the process
// clock in seconds (the phase-3 pulse).
void buildBossBar(int W, int H, const NPC& boss, int phase, float t, std::vector<float>& rects,
                  std::vector<float>& glyphs);

// The fill colour for a health fraction f (0 to 1): red through amber to green.
glm::vec3 bossFillColour(float f);

// Draws the bar of the boss nearest the camera, or nothing.
void drawBossHpBar(int width, int height, PmFlushFn flush = pm_flush);
