#pragma once

// Plugs the minimap and the full map into the frame: their drawing in the 2D
// pass and the clicks on both.
void installMapViews();

// The frame's map steps over the running game: the minimap's picture around
// the camera, and the full map's texture.
void refreshMinimapPicture();
void rebuildFullMapPicture();
