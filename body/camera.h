#pragma once
#include <glm/glm.hpp>

class World;
struct GLFWwindow;

// The player's body and view. One instance, owned by the running game and
// published as g_camera. Flying moves the eye freely; walking moves a
// 0.6 x 1.8 box (bottom centre = position) with per-axis collision.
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
    // F5 presses the key callback saw since the last frame: a tap pressed and
    // released between two slow frames is never down when the frame polls.
    int f5Presses = 0;
    // An open screen took an F5 press since the last frame: the key found
    // down at the frame is that press, and turns no view.
    bool f5Taken = false;
    // A text line has the keyboard (the console, the chat line, a sign being
    // written): the movement keys type letters there and move nothing.
    bool keysTyping = false;
    // Key states of the previous frame for the fresh-press tests of
    // processKeyboard (runner-hat air jump, power-hat air jump, wing flap,
    // air dash). Kept with the body so that each body starts clean.
    bool spacePrev = false;
    bool spacePrevDJ = false;
    bool spacePrevWings = false;
    bool shiftPrev = false;

    // Where the player's eyes are: the body's top less 0.2 while walking,
    // the position itself in free flight.
    glm::vec3 eye() const {
        return walking ? position + glm::vec3(0.0f, bodyHeight - 0.2f, 0.0f) : position;
    }
    // Where the feet are: the position while walking, bodyHeight - 0.2 below
    // the eye in free flight.
    glm::vec3 feet() const {
        return walking ? position : position - glm::vec3(0.0f, bodyHeight - 0.2f, 0.0f);
    }

    // One frame of polled movement (keys read through the input seam).
    // `world` may be null: flight still works, walking stops before moving.
    void processKeyboard(GLFWwindow* window, float dt, World* world);
    // The vertical step of a walking body: water, ladders, climbs, ramps,
    // gravity, landing and fall damage. Does nothing unless walking.
    void applyGravityAndCollision(float dt, World* world);
    // True when any cell of the body box is solid.
    bool collidesWithWorld(World* world) const;
    glm::mat4 viewMatrix() const;
    // Turns the view to `yawDeg`, `pitchDeg` (pitch held within +-89 degrees,
    // a value that is not finite keeps the old one) and points `front` there.
    void setLook(float yawDeg, float pitchDeg);

    // Moves the body along one axis (0 x, 1 y, 2 z) by `delta` in sub-steps of
    // at most MAX_SUBSTEP blocks, so a slow frame cannot carry the box through
    // a one-block floor or wall. On a collision the body is set against the
    // obstacle by halving and the move stops; returns true then.
    bool moveAxis(int axis, float delta, World* world);

    // Sets the body at rest on the first solid ground straight below it, or
    // on the first free space above when it is inside the ground. False (and
    // nothing changes) when there is no such place.
    bool standOnGround(World* world);

    // Every switch between walking and flying goes through here, and keeps the
    // eye where it is: leaving walking raises the position to the eye;
    // resuming puts the feet bodyHeight - 0.2 below the eye, and a body that
    // then stands inside the ground is lifted out onto it (standOnGround).
    void setWalking(bool walk, World* world);

    // A body whose box holds a solid cell rises by whole cells, at most
    // MAX_LIFT_CELLS, to the first place that is free, and stands there.
    // True when it moved.
    bool liftOutOfBlocks(World* world);

    static constexpr float MAX_SUBSTEP = 0.5f;
    static constexpr int MAX_LIFT_CELLS = 3;
    // The fastest fall; bounds how far one frame can carry the body.
    static constexpr float TERMINAL_FALL_SPEED = 60.0f;
};

// True when a cell of the box at `pos`, or of the layer under its feet, holds
// a Ladder or Ladder Unique.
bool playerOnLadder(const glm::vec3& pos, float width, float height, World* world);
