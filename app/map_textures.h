#pragma once
#include "ui/maps/map_pictures.h"

// The minimap (80 x 80) and full-map (512 x 512) textures, mm_tex and fm_tex:
// created once the GL context exists, filled by the map refreshes, deleted
// at shutdown.

// Until their first refresh they hold their pictures as they stand (clear,
// at start-up), so the maps show their ground colour rather than leftovers.
void createMapTextures();
// Deletes whichever exists and zeroes its name.
void deleteMapTextures();
