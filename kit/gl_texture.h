#pragma once

// Sampling for the texture bound to GL_TEXTURE_2D: the two filters (GLenum
// values) and, where asked, edges clamped so atlas tiles and screen-sized
// targets never pick up texels from the far side.
void setTexture2DSampling(int minFilter, int magFilter, bool clampEdges = true);
