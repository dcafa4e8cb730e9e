#pragma once

// The orthographic projection 0..w, 0..h (near -1, far 1), column-major.
void uiOrtho(float out[16], int w, int h);

// Uploads a single-channel 768 x 8 font image as a NEAREST-filtered texture.
unsigned uiCreateFontTexture(const unsigned char* texels, bool clampEdges);
