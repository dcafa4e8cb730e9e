#pragma once
#include <functional>

class World;

// The start-up steps of renderers that do not exist yet; empty slots are skipped.
struct RenderResourceHooks {
    std::function<void()> circuitryInitGL;   // then both of its world pointers are set
    std::function<void(World&)> circuitryWorld;
    std::function<void()> creaturesInitGL;
    std::function<void()> guideInitGL;       // the guide avatar's billboard program
    std::function<void(unsigned blockAtlas)> characterScreenInitGL;
};
extern RenderResourceHooks g_renderResourceHooks;
