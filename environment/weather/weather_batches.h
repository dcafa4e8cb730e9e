#pragma once
#include <vector>

#include <glm/glm.hpp>

class WeatherSystem;

// Seven floats a vertex: x, y, z, r, g, b, a.
constexpr int PRECIP_FLOATS = 7;

// The camera's right and up vectors in world space, from the view matrix.
struct CameraAxes {
    glm::vec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
};
CameraAxes cameraAxes(const glm::mat4& view);

// Each batch of the weather pass, built from the weather record; the
// output is cleared first and stays empty when nothing is to be drawn.
void buildRainBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out);  // streaks, ripples
void buildSplashBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out);
void buildFlakeBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out);
void buildTuftBatch(const WeatherSystem& ws, std::vector<float>& out);
void buildBoltBatch(const WeatherSystem& ws, std::vector<float>& out);  // GL_LINES
void buildEmberBatch(const WeatherSystem& ws, std::vector<float>& out);

// All of them, in drawing order.
struct WeatherBatches {
    std::vector<float> rain, splashes, flakes, tufts, bolts, embers;
};
void buildWeatherBatches(const WeatherSystem& ws, WeatherBatches& out);
