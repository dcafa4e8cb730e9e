#pragma once
// Replaces the GL backend of the box batch with a recorder for one test.
#include <vector>

#include "render/creatures/box_batch.h"

struct CapturedDraw {
    std::vector<float> floats;
    BoxDraw draw;
};

struct CaptureDraws {
    std::vector<CapturedDraw> draws;
    BoxDrawBackend saved = g_boxDrawBackend;
    CaptureDraws() {
        g_boxDrawBackend = [this](const BoxDraw& d) {
            CapturedDraw c{std::vector<float>(d.data, d.data + d.floats), d};
            c.draw.data = nullptr;
            draws.push_back(std::move(c));
        };
    }
    ~CaptureDraws() { g_boxDrawBackend = saved; }
};
