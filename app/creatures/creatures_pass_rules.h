#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "app/creatures/creatures_pass_views.h"
#include "render/armor_visuals.h"
#include "world/sky_island.h"
#include "world/spawn_reports.h"

// What the 3D creatures pass decides before it draws: the parts that need
// no GL, so tests check them without a window.

// A remote player is drawn while its last update is at most 5 s old.
bool remotePlayerShown(double lastUpdate, double now);
// Counts a remote player's emote down; at 0 the mark is gone.
void ageRemoteEmote(RemotePlayerView& p, float dt);
// A remote player's body turned to where that player looks (yaw in degrees
// as the view has it): the figure's front is its +z, the view's level
// direction is (cos yaw, sin yaw).
float remotePlayerBodyYaw(float viewYawDegrees);
// The remote player's five pieces with the pass's fixed clothes.
ArmorVisuals remotePlayerArmor(const RemotePlayerView& p);

// A hover block leans with its horizontal speed: 0.04 rad per block/s, at
// most 0.4; about +x when nearly at rest.
struct HoverTilt {
    float angle = 0.0f;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
};
HoverTilt hoverTilt(glm::vec3 vel);
glm::mat4 hoverBlockModel(const HoverBlockView& h);
// The loose hover blocks of the use keys and the riding step, as the pass draws them.
void collectHoverBlocks(std::vector<HoverBlockView>& out);

// A falling block shakes while its shake timer runs (t in seconds).
glm::vec3 fallingBlockShake(glm::vec3 pos, float shake, float t);

// The player's own body is drawn in every view but first person.
inline bool playerBodyShown(int viewMode) { return viewMode != 0; }

// Glow vertices (7 floats) of each visible island's tether as a ribbon facing
// the camera; islands whose anchor is more than 80 away are skipped.
void buildIslandTethers(std::vector<float>& out, const std::vector<SkyIsland>& islands, glm::vec3 camPos);
// Boxes of one mirror puzzle's beam.
void buildMirrorBeam(std::vector<float>& out, const MirrorPuzzle& m);
// The fishing line's two bobber billboards and its four line vertices.
void buildBobber(std::vector<float>& out, const FishingLineView& f, float t, const glm::mat4& view);
void buildFishingLine(float out[28], glm::vec3 rodTip, glm::vec3 bobber);
glm::vec3 bobberPoint(const FishingLineView& f, float t);
