#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "app/item_atlas_image.h"
#include "render/creatures/avatar/skin_image.h"

class World;
class WorldRenderer;
class Menu;

// The GL resources the frame's passes use that no subsystem makes for
// itself, created once at start-up (context current) in a fixed order, with
// the initGL steps of the published renderers in between. Nothing here can
// fail the start-up: a stage that does not compile draws nothing.

// The underwater tint and light-shaft programs and their full-screen quad.
struct UnderwaterGL {
    unsigned tintProgram = 0;   // uwShader
    unsigned shaftProgram = 0;  // uwGodRayShader
    unsigned vao = 0, vbo = 0;
};
extern UnderwaterGL g_underwaterGL;

// The billboard program of projectiles, torch flames and particles
// (7 floats a vertex: position, colour, brightness).
extern unsigned g_projShader, g_projVAO, g_projVBO;
// Draws a list of those vertices as triangles with the billboard program and
// empties it (the batch torch flames and particles go through).
void flushProjVerts(std::vector<float>& verts, const glm::mat4& mvp);

// The item icon atlas texture (also handed to the equipment, where the
// screens look for it) and the cells it was built with.
extern unsigned g_itemAtlasTex;
extern ItemAtlas g_itemAtlas;

// Every start-up render resource in order: underwater programs and quad, the
// world renderer, circuitry, the front end's, hotbar's and bag's renderers,
// creatures, the guide, the skin texture, the projectile billboards, the
// character screen, the item atlas (read from `spriteDir`), then the links
// between the screens.
void createRenderResources(World& world, WorldRenderer& renderer, Menu& menu, const char* spriteDir = ITEM_SPRITE_DIR);
// Deletes what createRenderResources made itself (the world's and screens'
// own objects are released by their owners).
void releaseRenderResources();

// The parts made here, one by one: the underwater programs and quad, the
// projectile billboard program, the skin texture (from `skinPath`).
void createUnderwaterGL();
void createProjectileBillboards();
void createSkinTexture(const char* skinPath = SKIN_PATH);

// The item atlas image as a 160 x 224 RGBA texture, nearest filtering.
unsigned createItemAtlasTexture(const ItemAtlasImage& image);
