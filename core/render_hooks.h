#pragma once
#include <functional>

class World;
struct FrameContext;

// The placed-camera view (a circuitry camera seen full screen), reached
// through these slots until it exists; empty slots answer no.
struct PlacedCameraHooks {
    std::function<bool()> on;         // the player switched the view on
    std::function<bool()> found;      // its camera still exists
    std::function<void()> switchOff;  // clears the view's flag
    std::function<void(FrameContext&)> render;
};
extern PlacedCameraHooks g_placedCameraHooks;

// The start-up steps of renderers that do not exist yet; empty slots are skipped.
struct RenderResourceHooks {
    std::function<void()> circuitryInitGL;   // then both of its world pointers are set
    std::function<void(World&)> circuitryWorld;
    std::function<void()> creaturesInitGL;
    std::function<void()> guideInitGL;       // the guide avatar's billboard program
    std::function<void(unsigned blockAtlas)> characterScreenInitGL;
};
extern RenderResourceHooks g_renderResourceHooks;
