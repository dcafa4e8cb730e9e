#pragma once
#include <vector>

#include <glm/glm.hpp>

class EquipmentManager;
class CreatureRenderer;

// The turning figure of the equipment tab: a human body wearing what the
// head, chest, back and weapon slots hold, drawn at once into the paper
// doll's box of the tab (pixels, origin bottom-left).

// The width of that box: 55 pixels to a unit across as along the height.
constexpr float EQUIPMENT_FIGURE_BOX_W = 293.4f;

// The figure's boxes, turned by `turn` radians about the vertical axis, with
// the wings' flap time.
void buildEquipmentFigure(std::vector<float>& batch, const EquipmentManager& eq, float turn, float flap);
// Projection x view of the figure in a box of height h.
glm::mat4 equipmentFigureViewProj(float h);
// Builds and draws the figure into the box at (x, y) of height h, at the
// game's clock `seconds`; the draw state it touches comes back afterwards.
void drawEquipmentFigure(CreatureRenderer& creatures, const EquipmentManager& eq, float x, float y, float h,
                         double seconds);
