#pragma once
#include <vector>

class WeatherSystem;

// Fills the particle pools and creates the two programs and the buffers of
// the weather pass; once, after the GL context and GLEW exist and before the
// first frame. A second call does nothing. A program that fails to build is
// 0 and its pass is skipped.
void initWeather();
// Deletes the weather's GL names; call while the context still exists.
void freeWeatherGL();
// Respecifies the shared precipitation buffer with one batch of 7-float
// vertices and draws it in `mode` (a GL primitive); an empty batch is
// neither uploaded nor drawn.
void drawPrecipBatch(WeatherSystem& ws, const std::vector<float>& batch, unsigned mode);
