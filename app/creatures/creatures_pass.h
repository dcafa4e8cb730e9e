#pragma once
#include <functional>

class CreatureRenderer;
class NaviRenderer;
struct FrameView;

// The 3D pass after the world: creatures, their particles and damage
// numbers, island tethers and diorama ghosts, hover and falling blocks, the
// guide, torches, projectiles and confetti, the fishing line, other players,
// the drone, vehicles, mirror beams and the player's body, in that order.
// Leaves depth test on, blending off and face culling on.
void drawCreaturesPass(CreatureRenderer& creatures, NaviRenderer* navi, const FrameView& v, float dt, double t);

// Test seam: told the name of every step that draws, in order; the game
// leaves it empty.
extern std::function<void(const char* step)> g_creaturesPassTrace;
