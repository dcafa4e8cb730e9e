#pragma once

// The minimap (80 x 80) and full-map (512 x 512) textures: created once the
// GL context exists, filled by the map refreshes, deleted at shutdown.
extern unsigned mm_tex;
extern unsigned fm_tex;

void createMapTextures();
// Deletes whichever exists and zeroes its name.
void deleteMapTextures();
