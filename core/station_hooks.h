#pragma once
#include <functional>

// The smart devices advanced by the frame's station step, after the furnaces
// and the open cauldron, in this order. Each is set by the code that owns the
// device; an empty slot is skipped.
struct StationDeviceHooks {
    using Step = std::function<void(float dt)>;
    Step circuitry;     // the circuitry update (its tick alone writes the television feeds)
    Step ghostReplays;  // replay playback and recording
    Step arcades;       // arcade cabinets, with the refunds of failed games
};

extern StationDeviceHooks g_stationDeviceHooks;
