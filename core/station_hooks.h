#pragma once
#include <functional>

// The smart devices advanced by the frame's station step, after the furnaces
// and the open cauldron, in this order. The step lives with the stations
// (items/) and the devices with the circuitry, two floors up: this table is
// the one road from items/ up to circuitry/, filled once at start-up by the
// circuitry's installer. Until then a device's step does nothing.
struct StationDeviceHooks {
    using Step = std::function<void(float dt)>;
    Step circuitry = [](float) {};     // the circuitry update (its tick alone writes the television feeds)
    Step ghostReplays = [](float) {};  // replay playback and recording
    Step arcades = [](float) {};       // arcade cabinets, with the refunds of failed games
};

extern StationDeviceHooks g_stationDeviceHooks;
