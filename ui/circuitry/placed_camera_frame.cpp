/*
 * Lays a placed camera's overlay into the caller's two lists: four edge strips and the label's
 * dark ground as rectangles, the label as glyphs.
 */
#include "ui/circuitry/placed_camera_frame.h"

#include "kit/overlay.h"

std::string placedCameraLabel(const std::string& name) { return "CAM: " + name + "  [ESC] EXIT"; }

void buildPlacedCameraFrame(int width, int height, const std::string& name, std::vector<float>& rects,
                            std::vector<float>& glyphs) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // The strips overlap in the corners, where the translucent green therefore comes out slightly
    // denser.
    pm_pushRect(rects, 0.0f, 0.0f, W, 4.0f, 0.0f, 0.85f, 0.3f, 0.9f);
    pm_pushRect(rects, 0.0f, H - 4.0f, W, 4.0f, 0.0f, 0.85f, 0.3f, 0.9f);
    pm_pushRect(rects, 0.0f, 0.0f, 4.0f, H, 0.0f, 0.85f, 0.3f, 0.9f);
    pm_pushRect(rects, W - 4.0f, 0.0f, 4.0f, H, 0.0f, 0.85f, 0.3f, 0.9f);
    // The ground is 280 x 22 whatever the length of the name.
    pm_pushRect(rects, 8.0f, 8.0f, 280.0f, 22.0f, 0.0f, 0.0f, 0.0f, 0.65f);
    pm_pushText(glyphs, placedCameraLabel(name).c_str(), 12.0f, 11.0f, 1.5f, 0.0f, 1.0f, 0.5f, 1.0f);
}
