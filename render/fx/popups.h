#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

class NPCManager;

// How one damage number reads: its text, scale and colours.
struct PopupLook {
    std::string text;
    float scale = 1.0f;
    glm::vec3 textColor{1.0f}, back{0.0f};
};
constexpr float TAMED_AMOUNT = -999.0f;
// False when the amount gives no drawable popup (a scale that is not positive).
bool dmgNumberLook(float amount, PopupLook& out);

// Where a world point lands on the screen, in pixels from the top-left
// corner under M = proj * view; false behind the camera or past the far plane.
bool popupAnchor(const glm::mat4& M, glm::vec3 pos, int screenW, int screenH, glm::vec2& out);

// Appends every damage number, then every label, of the manager in list order.
void buildPopupList(std::vector<float>& out, const NPCManager& npcs, const glm::mat4& M, int screenW, int screenH);
