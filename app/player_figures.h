#pragma once
#include <glm/glm.hpp>

#include "render/armor_visuals.h"

class CreatureRenderer;
class World;
struct FrameView;
struct DioramaData;

// The animation clocks of the placed vehicles, advanced by the frame.
struct VehicleClocks {
    float surf = 0.0f;     // 1.4 a second
    float rowboat = 0.0f;  // 0.9 a second
    float balloon = 0.0f;  // 0.8 a second
    float wheel = 0.0f;    // 3 x |cart speed| a second
};
void advanceVehicleClocks(VehicleClocks& c, float dt, float cartSpeed);

// How a diorama's ghosts fade in and out over their 8-s loop (replay clock
// T): 0..1; ghosts below 0.03 are not drawn.
float dioramaGhostFade(float replayTime);

// The items in the first `slots` equipment slots (IT_NONE where empty or
// when there is no equipment).
void wornEquipment(int* worn, int slots);
// The local player's figure wears the first five equipment slots.
ArmorVisuals localPlayerArmor();

// Exhibit ghosts of every diorama, after the NPC popups.
void drawDioramaGhosts(CreatureRenderer& creatures, World& world, const glm::mat4& viewProj);
// The placed vehicles; true when any was drawn.
bool drawVehicles(CreatureRenderer& creatures, const glm::mat4& viewProj, float dt);
// The player's skinned body, unless the view is first person; true when drawn.
bool drawPlayerBody(CreatureRenderer& creatures, const glm::mat4& viewProj);
