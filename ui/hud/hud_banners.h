#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Camera;

// The banners and read-outs of the HUD strip: navigator mode, the weather's
// name and the hats. Window pixels, origin at the bottom-left.

// What the weather shows this frame.
struct WeatherBannerState {
    int current = 0;              // 0 Clear
    float intensitySum = 0.0f;    // rain + snow + fog + blizzard + sandstorm
    std::string description;      // the target weather's name ("Rainy")
    glm::vec3 skyTint{1.0f};
};

// The banner of navigator mode at time t, body `distance` blocks away.
void buildNaviBanner(int w, int h, float t, float distance, std::vector<float>& rects, std::vector<float>& glyphs);
// The weather's name at the top; nothing while it is Clear or too faint.
bool buildWeatherBanner(int w, int h, const WeatherBannerState& s, std::vector<float>& rects,
                        std::vector<float>& glyphs);
// The runner hat's speed bar and dash state, or the power hat's gem power,
// each under its label; nothing without a hat.
void buildHatReadout(int w, int h, const Camera& cam, std::vector<float>& rects, std::vector<float>& glyphs);
