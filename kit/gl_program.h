#pragma once
#include <cstddef>

#include "kit/font8x8.h"

// The GL pieces the 2D panels share (front end, overlay, hotbar and bag
// screens). A panel vertex is PM_FLOATS_PER_VERTEX floats {x, y, u, v, r, g, b, a}.

// Builds the panel program: uOrtho x (x, y, 0, 1); an untextured draw
// ("uUseTex" false) takes the vertex colour, a textured one the "uTex" texel
// times the colour, texels under 0.05 alpha discarded. With `fontSwitch`, the
// bool uniform of that name turns a textured draw into text: the red channel
// is the coverage of the vertex colour; with `keepSmallStrokes` a glyph
// drawn below its full 8 x 8 size keeps every stroke (see gl_program.cpp).
// 0 when the program fails to build.
unsigned uiBuildPanelProgram(const char* fontSwitch, const char* name, bool keepSmallStrokes = false);
// The vertex stage of that program, for panels with a fragment stage of their own.
const char* uiPanelVertexSource();

// Creates a vertex array and its buffer (no storage) with the panel layout:
// location 0 position, 1 texture coordinate, 2 colour.
void uiCreatePanelVertexArray(unsigned& vao, unsigned& vbo);

// The orthographic projection 0..w, 0..h (near -1, far 1), column-major.
void uiOrtho(float out[16], int w, int h);

// One 2D pass of the panel program over a w x h target: depth test off,
// straight-alpha blending on, the ortho set, the uniform places looked up
// once. A program that failed to build (0) opens an inactive pass that draws
// nothing, so a screen still ends in the state the next pass expects.
struct UiPanelPass {
    bool active = false;
    int useTex = -1, fontMode = -1, texUnit = -1;
};
UiPanelPass uiBeginPanelPass(unsigned program, int w, int h);
// Draws `floatCount` floats of panel vertices as triangles through vao/vbo:
// `texture` 0 takes the vertex colour alone; with `font` the texture is the
// 8x8 font's coverage.
void uiDrawPanelVertices(const UiPanelPass& pass, unsigned vao, unsigned vbo, const float* verts,
                         std::size_t floatCount, unsigned texture, bool font);
// Closes a pass, active or not: font mode off, scissor and blending off,
// depth test on, no texture or vertex array bound.
void uiEndPanelPass(const UiPanelPass& pass);
