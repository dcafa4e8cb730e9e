#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "body/held_move_keys.h"

class ClipFrameWriter;

// The flying camera drone launched from a Cinema Camera block. Main thread only.
struct CineCamData {
    glm::ivec3 homeBlock{0};
    bool active = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float yaw = 0.0f;    // radians; looks along (sin yaw, 0, cos yaw)
    float pitch = 0.0f;  // radians, within +-89 degrees
    float rotorAngle = 0.0f;
    std::string linkedAddress;  // the networked computer's address, "" when none
    int frames = 0;
    bool recording = false;
    int64_t launchTime = 0;  // system clock, ms since the epoch
    std::string clipFolder;
    // The one writer thread of this flight's frame files.
    std::shared_ptr<ClipFrameWriter> writer;
};
extern CineCamData g_cineCam;
// Seconds since the last captured frame; not reset at launch.
extern float g_ccFrameTimer;

constexpr float DRONE_CAPTURE_INTERVAL = 0.1f;
constexpr float DRONE_PITCH_LIMIT = 1.553343f;  // 89 degrees

// The keys that steer the drone this frame: the player's movement keys.
using DroneKeys = MoveKeys;

// One step of flight: thrust from the keys, a constant sink, drag, and a
// floor 30 blocks below the player's feet.
void droneFlightStep(CineCamData& d, const DroneKeys& keys, float dt, float playerFeetY);

// Adds dt to the capture timer; true (and the timer back at 0) when a frame is due.
bool droneCaptureDue(float& timer, float dt);

// The computer address as a folder name: only digits and dots pass, anything
// else (a path, a shell word) records under "unlinked".
std::string clipAddressFolder(const std::string& address);
// $HOME (or /root) + "/.config/Brackenhold/cinema/" + address folder + "/" + launch ms.
std::string cinemaClipDir(const CineCamData& d);
// "frame_%04d.ppm" inside the folder.
std::string clipFramePath(const std::string& folder, int index);

// The system clock in milliseconds since the epoch.
int64_t wallClockMs();
