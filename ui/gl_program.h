#pragma once

// Compiles and links a GLSL program from two sources; compile and link errors
// go to standard error. Main thread, GL context current. Returns the program.
unsigned uiBuildProgram(const char* vertexSrc, const char* fragmentSrc);

// The orthographic projection 0..w, 0..h (near -1, far 1), column-major.
void uiOrtho(float out[16], int w, int h);

// Uploads a single-channel 768 x 8 font image as a NEAREST-filtered texture.
unsigned uiCreateFontTexture(const unsigned char* texels, bool clampEdges);
