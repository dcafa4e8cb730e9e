#pragma once
// What lies over a placed Camera's full-screen view: a green frame at the
// window's edges and the label box at the top left.
#include <string>
#include <vector>

// The view's text: "CAM: <name>  [ESC] EXIT".
std::string placedCameraLabel(const std::string& name);

// The frame's and the label's vertex lists for a width x height window.
void buildPlacedCameraFrame(int width, int height, const std::string& name, std::vector<float>& rects,
                            std::vector<float>& glyphs);
