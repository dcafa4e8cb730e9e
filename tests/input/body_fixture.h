#pragma once
#include <set>

#include <GLFW/glfw3.h>

#include "body/camera.h"
#include "body/input_seam.h"
#include "support/world_fixture.h"

// Keys held down for the body's polled input; installed into the seam for
// the life of the object.
struct HeldKeys {
    std::set<int> keys;
    HeldKeys() {
        inputSeam().keyDown = [this](GLFWwindow*, int key) { return keys.count(key) > 0; };
    }
    ~HeldKeys() { resetInputSeam(); }
    void hold(int k) { keys.insert(k); }
    void release(int k) { keys.erase(k); }
    void clear() { keys.clear(); }
};

// A walking body on a flat stone floor whose top is at y = 64, looking
// along -z (yaw -90, level).
struct BodyScene {
    World world{WorldThreads::None};
    Camera cam;
    HeldKeys keys;

    explicit BodyScene(int halfSize = 24) {
        for (int x = -halfSize; x < halfSize; ++x)
            for (int z = -halfSize; z < halfSize; ++z) poke(world, x, 63, z, B_STONE);
        cam.walking = true;
        cam.position = {0.5f, 64.0f, 0.5f};
        cam.yaw = -90.0f;
        cam.pitch = 0.0f;
        cam.front = {0.0f, 0.0f, -1.0f};
        cam.onGround = true;
    }
    // One frame as the game runs it: keyboard, then the vertical step.
    void frame(float dt) {
        cam.processKeyboard(nullptr, dt, &world);
        cam.applyGravityAndCollision(dt, &world);
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
};
