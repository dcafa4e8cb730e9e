#include "app/circuitry_views/camera_drone.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "circuitry/cinema_clips.h"

CineCamData g_cineCam;
float g_ccFrameTimer = 0.0f;

void droneFlightStep(CineCamData& d, const DroneKeys& keys, float dt, float playerFeetY) {
    const float s = std::sin(d.yaw), c = std::cos(d.yaw);
    glm::vec3 i(0.0f);
    if (keys.forward) i += glm::vec3(s, 0.0f, c);
    if (keys.back) i -= glm::vec3(s, 0.0f, c);
    if (keys.left) i += glm::vec3(-c, 0.0f, s);
    if (keys.right) i += glm::vec3(c, 0.0f, -s);
    i.y = (keys.up ? 1.0f : 0.0f) - (keys.down ? 1.0f : 0.0f);
    if (glm::dot(i, i) > 1.0000001f) i = glm::normalize(i);

    // Past 2/9 s the drag term would turn the velocity around: a long stall stops the drone.
    const float damp = dt < 0.2222222f ? 1.0f - 4.5f * dt : 0.0f;
    d.velocity = damp * (d.velocity + 14.0f * dt * i + glm::vec3(0.0f, -6.0f * dt, 0.0f));
    d.position += dt * d.velocity;
    constexpr float TWO_PI = 6.2831853f;
    d.rotorAngle = std::fmod(d.rotorAngle + 15.0f * dt, TWO_PI);

    const float floorY = playerFeetY - 30.0f;
    if (d.position.y < floorY) {
        d.position.y = floorY;
        d.velocity.y = 0.0f;
    }
}

bool droneCaptureDue(float& timer, float dt) {
    timer += dt;
    // Six steps of 1/60 add up to a hair under 0.1 in floats; the small
    // allowance keeps 60 frames per second capturing on every sixth frame.
    if (timer < DRONE_CAPTURE_INTERVAL - 1e-5f) return false;
    timer = 0.0f;
    return true;
}

std::string clipAddressFolder(const std::string& address) {
    if (address.empty()) return "unlinked";
    bool digit = false;
    for (char ch : address) {
        if (ch >= '0' && ch <= '9') {
            digit = true;
        } else if (ch != '.') {
            return "unlinked";
        }
    }
    // "." and ".." are dots only: never a folder of their own.
    return digit ? address : "unlinked";
}

std::string cinemaClipDir(const CineCamData& d) {
    const char* home = std::getenv("HOME");
    std::string base = home ? home : "/root";
    return base + "/.config/Brackenhold/cinema/" + clipAddressFolder(d.linkedAddress) + "/" +
           std::to_string(d.launchTime);
}

std::string clipFramePath(const std::string& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.ppm", index);
    return folder + name;
}

int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
