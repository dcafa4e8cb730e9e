#pragma once
#include "circuitry/circuitry.h"

class World;
class WorldRenderer;

// The world as a placed camera sees it, for the camera previews: the
// terrain through WorldRenderer::render with the given matrix as the
// projection and the identity as the view, the world's own sky, and the
// creatures' shadow casters of the world pass. Draws nothing while `world` or
// `renderer` is null.
Circuitry::PreviewRender worldOnlyPreviewRender(World* world, WorldRenderer* renderer);
