#include "ui/circuitry/drone_readout.h"

#include <cstdio>

#include "kit/overlay.h"

std::string droneReadoutLine(int64_t elapsedMs, float speed) {
    const long long s = elapsedMs > 0 ? elapsedMs / 1000 : 0;
    char line[64];
    std::snprintf(line, sizeof line, "[o REC  %02lld:%02lld]   SPD: %.1f m/s", s / 60, s % 60, static_cast<double>(speed));
    return line;
}

void buildDroneReadout(int width, int height, int64_t elapsedMs, float speed, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    // The box stands centred on the window (it once stood 4 px right of the
    // middle), its lines 6 px in from its left edge.
    const float cx = static_cast<float>(width) * 0.5f, H = static_cast<float>(height);
    const float x = cx - 160.0f;
    pm_pushRect(rects, x, H - 40.0f, 320.0f, 36.0f, 0.0f, 0.0f, 0.0f, 0.65f);
    pm_pushText(glyphs, droneReadoutLine(elapsedMs, speed).c_str(), x + 6.0f, H - 34.0f, 1.0f, 1.0f, 0.2f, 0.2f, 1.0f);
    pm_pushText(glyphs, "WASD=fly  Space=up  Shift=down  ESC=land", x + 6.0f, H - 20.0f, 0.85f, 0.8f, 0.8f, 0.8f,
                1.0f);
}
