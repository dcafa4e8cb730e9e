#pragma once
#include <glm/glm.hpp>

// Records that the 3D creatures pass draws but other subsystems own, as
// their owners hand them over (app/creatures/creatures_pass_records.h).

// A hover block the player pushes about.
struct HoverBlockView {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};
    bool alive = true;
    bool held = false;
    float spinDegrees = 0.0f;
};

// Another player as the network last heard of them.
struct RemotePlayerView {
    struct Piece {
        bool visible = false;
        float r = 0.0f, g = 0.0f, b = 0.0f;
    };
    int id = 0;
    glm::vec3 eyes{0.0f};  // the body stands 1.62 lower
    float yawDegrees = 0.0f;
    double lastUpdate = 0.0;  // steady-clock seconds
    Piece pieces[5];          // head, chest, legs, feet, hands
    bool backItem = false;
    int emote = -1;           // index into EMOTES (core/emotes.h); -1 none
    float emoteTime = 0.0f;
    float hitFlash = 0.0f;    // seconds of red hit flash
};

// The fishing bobber while it flies or waits for a bite.
struct FishingLineView {
    glm::vec3 bobber{0.0f};
    bool bite = false;
};

// The camera drone while it flies.
struct DroneView {
    glm::vec3 pos{0.0f};
    float yaw = 0.0f;
    float rotor = 0.0f;
};
