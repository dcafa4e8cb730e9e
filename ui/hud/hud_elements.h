#pragma once
// The 2D pass's own small elements: tooltips, the player action menu, the
// cursor extras and the flying handycam's marker, built into vertex lists
// (the pass flushes them).
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The coin value the tooltip shows for an item kind.
int itemGoldValue(int item);
// The hotbar slot under the cursor (y from the bottom), or -1.
int hotbarSlotAt(int w, float x, float y);
// The tooltip box and lines near the cursor (cursor y from the top).
void buildTooltip(int w, int h, const std::string& text, double mouseX, double mouseY, std::vector<float>& rects,
                  std::vector<float>& glyphs);
// The menu of actions on another player, kept inside the window.
void buildPlayerActionMenu(int w, const std::string& name, float anchorX, float anchorY, std::vector<float>& rects,
                           std::vector<float>& glyphs);
// The glyph beside the cursor and the joystick pointer.
void buildCursorExtras(int h, int icon, double mouseX, double mouseY, bool joystick, float vcX, float vcY,
                       std::vector<float>& rects, std::vector<float>& glyphs);
// The flying handycam's marker, when it lies in front of the eye.
bool buildHandycamLabel(int w, int h, const glm::mat4& viewProj, const glm::vec3& position, const std::string& name,
                        std::vector<float>& rects, std::vector<float>& glyphs);
