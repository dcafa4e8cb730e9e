#pragma once
#include <functional>
#include <vector>

#include "app/circuitry_views/install_circuitry_views.h"
#include "app/creatures/creatures_pass_rules.h"
#include "app/creatures/creatures_pass_views.h"
#include "app/exploration/fishing_clocks.h"
#include "app/network_wiring.h"
#include "net/network.h"

// Where the 3D creatures pass gets the records other subsystems own, in a
// table tests replace to hand the pass one record of every kind without a
// network, a drone or a fishing line. Every member is the game's own, and the
// pass calls it as it stands; a test puts every one back with
// `g_creaturesPassRecords = CreaturesPassRecords{};`.
struct CreaturesPassRecords {
    std::function<void(std::vector<HoverBlockView>&)> hoverBlocks = collectHoverBlocks;
    // The remote players, by reference: the pass ages their emote marks.
    std::function<void(std::vector<RemotePlayerView*>&)> remotePlayers = remotePlayerViews;
    std::function<bool(FishingLineView&)> fishingLine = fishingLineView;
    std::function<bool(DroneView&)> drone = flyingDroneView;
    // Steady-clock seconds, to age the remote players' updates against.
    std::function<double()> steadyNow = networkSteadyNow;
};
extern CreaturesPassRecords g_creaturesPassRecords;
