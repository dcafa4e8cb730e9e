#pragma once
#include <vector>

#include "environment/weather/weather_batches.h"

// Camera-facing squares of the tornados (640 a tornado of intensity 0.01 or
// more, plus one per carried block) and of the comets (trail, flash, head and
// streak). Triangles of precipitation vertices; the output is cleared first.
// The tornado batch takes three wsRng draws per carried block.
void buildTornadoBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out);
void buildCometBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out);

// Quads of one tornado's funnel, dust, ground rings and cloud collar.
constexpr int TORNADO_QUADS = 360 + 120 + 5 * 24 + 40;
