#pragma once

// Plugs the clicks on the minimap and the full map into the game.
void installMapViews();

// The frame's map steps over the running game: the minimap's picture around
// the camera, and the full map's texture.
void refreshMinimapPicture();
void rebuildFullMapPicture();
