#pragma once
#include <glm/glm.hpp>

#include "app/circuitry_views/camera_drone.h"

class Circuitry;
class World;

// E on a Cinema Camera: the drone lifts off from the block, linked to the
// computer networked with it, and records into a new clip folder. A folder
// that cannot be made refuses the launch with "Cannot record here" and
// leaves the drone as it was. `cameraYawDegrees` is the player's heading.
bool launchDrone(CineCamData& d, Circuitry& c, glm::ivec3 cell, float cameraYawDegrees);

// Escape while flying: the Cinema Camera comes back to its cell when that is
// Air (not over a block built there meanwhile), and the clip is encoded in
// the background; a linked computer is given the clip's file once the video
// exists.
void landDrone(CineCamData& d, Circuitry& c, World* world);

// The linked computer's note about a clip: "cinema_<ms>.mp4" with the path and counts.
void addClipFileToComputer(Circuitry& c, const std::string& address, int64_t launchTime, const std::string& folder,
                           int frames);
