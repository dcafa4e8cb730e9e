#pragma once
#include <glm/glm.hpp>

#include "circuitry/circuitry.h"

class CreatureRenderer;
class World;
class WorldRenderer;
struct Camera;

// Whether the terminal's mirror texture must be drawn this frame: the
// terminal window is open, or a television is linked to a computer.
bool terminalMirrorNeeded(const Circuitry& c);

// Draws the terminal into its 640 x 360 mirror target as if its window were
// open (the open flag is forced for the call and put back). The framebuffer
// binding and viewport come back as they were, with depth test and writes
// on; nothing at all is touched when no screen needs the texture or the
// target does not exist. True when drawn.
bool renderTerminalMirror(Circuitry& c, float time);

// A camera feed as a television shows it: the world, the creatures and the
// player's textured avatar, whatever the view mode.
Circuitry::PreviewRender previewWithAvatar(World* world, WorldRenderer* renderer, CreatureRenderer* creatures,
                                           const Camera* camera);

// The frame's world-to-window mapping for the circuitry screens.
Circuitry::WorldToScreen screenProjector();

// The last 3D step of the normal view: the view-projection into the
// circuitry and projectToScreen, the terminal mirror, televisions, arcade
// screens and ghost replays, in that order.
void drawInWorldScreens(Circuitry& c, const glm::mat4& viewProj, glm::vec3 eye, int width, int height, float time,
                        const Circuitry::PreviewRender* feeds);
