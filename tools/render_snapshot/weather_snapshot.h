#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One picture of the weather pass over a small flat world.
struct WeatherScene {
    int weather = 0;          // WeatherType
    int featured = -1;        // featured cloud archetype, -1 none
    int drops = 0;            // rain drops set out in front of the camera
    bool wall = false;        // a stone wall between the camera and the drops
    bool lookUp = false;      // straight up, under the nearest cloud
    bool night = false;       // midnight instead of noon
    bool blackBackdrop = false;  // nothing behind the weather, so only it shows
    bool clouds = true;       // the Clouds switch
    bool weatherPass = true;  // false: the world alone
    float drift = 0.0f;       // seconds of cloud drift at wind 0
    float rain = -1.0f, fog = -1.0f;  // at or above 0: in place of the weather's own
    bool tornado = false;     // a full-strength tornado on the ground ahead
    bool comet = false;       // a comet falling in the middle of the view
};
struct WeatherShots {
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> pictures;  // RGBA, top row first, one per scene
};
// Renders every scene in one GL context (needs a display and the painted
// atlases under assets/Textures/ of the working directory).
bool renderWeatherScenes(const std::vector<WeatherScene>& scenes, WeatherShots& out, std::string& error);
