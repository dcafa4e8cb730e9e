#pragma once
#include <glm/glm.hpp>

// The player's body and view. One instance, owned by the running game and
// published as g_camera. Only the record lives here for now; movement,
// collision and the view matrix are added with the player-body code.
struct Camera {
    glm::vec3 position{0.5f, 200.0f, 0.5f};  // feet while walking, the eye while flying
    glm::vec3 front{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float yaw = -90.0f;
    float pitch = -20.0f;
    float flySpeed = 30.0f;
    float mouseSensitivity = 0.1f;
    float walkSpeedMul = 1.0f;
    bool walking = false;
    bool onGround = false;
    float verticalVelocity = 0.0f;
    float momentumX = 0.0f;
    float momentumZ = 0.0f;
    float bodyHeight = 1.8f;
    float bodyWidth = 0.6f;
    bool firstMouse = true;
    double lastX = 640.0;
    double lastY = 360.0;
    int viewMode = 0;
    float facing = 0.0f;
    float limbPhase = 0.0f;
    bool isMoving = false;
    bool inWater = false;
    float swimPhase = 0.0f;
    bool onLadder = false;
    bool climbing = false;
    float climbStamina = 1.0f;
    float climbGrace = 0.0f;
    bool surfing = false;
    float surfSpeed = 0.0f;
    bool hasWings = false;
    bool flapping = false;
    float wingPhase = 0.0f;
    float glideSpeed = 0.0f;
    bool runnerHat = false;
    bool powerHat = false;
    int powerGem = 0;
    float runnerSpeed = 0.0f;
    float dashCooldown = 0.0f;
    bool doubleJumpUsed = false;
    float hatPhase = 0.0f;
    float pendingFallDamage = 0.0f;
    int hopCount = 0;
    float hopWindow = 0.0f;
    float hopXp = 0.0f;
    int emote = -1;
    float emoteTime = 0.0f;
    float slowTimer = 0.0f;
    bool tabHeld = false;
    bool prevF5 = false;

    // Where the player's eyes are: the body's top less 0.2 while walking,
    // the position itself in free flight.
    glm::vec3 eye() const {
        return walking ? position + glm::vec3(0.0f, bodyHeight - 0.2f, 0.0f) : position;
    }
};

extern Camera* g_camera;
