#pragma once
#include <vector>

#include <glm/glm.hpp>

class Navi;

// The guide's vertex lists, built without GL: glow vertices (7 floats) for
// dust, wings, body and rays; overlay vertices (6 floats) for the readout.

// Where the body is drawn: position, trick offset, sway and bob.
glm::vec3 naviDrawnCentre(const Navi& navi);
// The pulsing body scale; 0.35 larger while alarmed.
float naviScale(const Navi& navi);

// The wing frame: F the unit facing, S the side axis, U the up axis, after
// bank and pitch. A facing without a horizontal part keeps the guide's last
// heading.
struct NaviWingFrame {
    glm::vec3 F{0.0f, 0.0f, 1.0f}, S{1.0f, 0.0f, 0.0f}, U{0.0f, 1.0f, 0.0f};
};
NaviWingFrame naviWingFrame(const Navi& navi);

// The fixed outlines of the upper (11 points) and lower (10 points) wings.
struct NaviOutline {
    const glm::vec2* points;
    int count;
};
NaviOutline naviUpperWing();
NaviOutline naviLowerWing();

// One wing at root P: the span and up axes turned by `angle` about the unit
// axis F, the outline's membrane from both sides and its veins:
// 6 (n - 1) + 3 * veins vertices.
void pushNaviWing(std::vector<float>& out, glm::vec3 P, glm::vec3 span, glm::vec3 up, glm::vec3 F, float angle,
                  NaviOutline outline, glm::vec3 inner, glm::vec3 outer, float brightness);

void buildNaviDust(std::vector<float>& out, const Navi& navi, const glm::mat4& view);
void buildNaviWings(std::vector<float>& out, const Navi& navi);
void buildNaviBody(std::vector<float>& out, const Navi& navi);
void buildNaviRays(std::vector<float>& out, const Navi& navi);
// The readout box and its three lines while the readout timer runs; false
// (nothing added) when it does not, or when its anchor is behind the camera.
bool buildNaviReadout(std::vector<float>& out, const Navi& navi, const glm::mat4& view, const glm::mat4& proj,
                      int width, int height);
