#pragma once
#include <glm/glm.hpp>

class World;

// The block program's ambient level in caves: it drops toward 0.04 while many
// filled cells lie above the camera. The column is probed on the first call and
// then every 16th call; calls in between scale the probed level with the sky.
struct CaveAmbient {
    float caveAmbient = -1.0f;     // last probe's level; negative before the first probe
    float caveAmbientBase = 0.0f;  // sky ambient at the last probe
    float caveAccum = 0.0f;        // probe timer, 0.016 a call

    float next(World& w, const glm::vec3& camPos, float skyAmbient);
};

// The level one probe finds for the camera's column (takes the chunk-map lock).
float probeCaveAmbient(World& w, const glm::vec3& camPos, float skyAmbient);

// The one shared by every view of the process, as the world pass uses it.
CaveAmbient& caveAmbientState();
