#pragma once
// The equipment tab of the character screen: slot boxes, icons and stat rows.
#include <vector>

#include <glm/glm.hpp>

#include "items/equipment.h"

// The tab into the lists at panel origin (x, y); the character renderer
// (g_creatureRenderer) draws the figure at once while it and the world's
// creatures exist. Names the hovered slot in hoverText.
void drawEquipmentPanel(EquipmentManager& eq, std::vector<float>& shapes, std::vector<float>& icons, float x,
                        float y, float w, float h, const Player& player, double pointerX, double pointerY,
                        int panelWidth, int framebufferHeight);
// Corner (relative to the panel origin) of each slot box on the equipment
// tab, by slot index; h is the panel height.
glm::vec2 equipSlotBoxOffset(int slot, float h);
