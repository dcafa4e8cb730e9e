#pragma once

// The two map pictures: plain RGBA images, row 0 at the top (the largest
// world z), filled without GL and uploaded into their textures by the code
// that refreshes them.

constexpr int MM_SIZE = 80;   // minimap texels a side, one block column each
constexpr int FM_SIZE = 512;  // full-map texels a side

extern unsigned char mm_pixels[MM_SIZE * MM_SIZE * 4];
extern unsigned char fm_pixels[FM_SIZE * FM_SIZE * 4];

// Their textures, created once the GL context exists (0 before and after).
extern unsigned mm_tex;
extern unsigned fm_tex;

// Replaces the contents of a size x size map texture with an image (GL).
void uploadMapPicture(unsigned tex, int size, const unsigned char* pixels);

// Draws a map texture as one quad from (x0, y0) to (x1, y1), window pixels
// from the bottom-left of a W x H window, image row 0 along the top edge (GL).
void drawMapPicture(unsigned tex, float x0, float y0, float x1, float y1, int W, int H);
