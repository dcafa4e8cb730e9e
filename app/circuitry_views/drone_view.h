#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/circuitry_views/camera_drone.h"

// The bound framebuffer's (0, 0, w, h) as tightly packed RGB rows, bottom
// row first (the pack alignment comes back as it was).
std::vector<uint8_t> readFramebufferRGB(int width, int height);

// While a drone flies, the frame shows this instead of the normal view: the
// sky, the world, the creatures and the drone from the drone's eye, a frame
// captured every 0.1 s (before the read-out is drawn), then the read-out
// (ui/circuitry/drone_readout.h builds it).
void drawDroneView(CineCamData& d, int width, int height, float dt);
