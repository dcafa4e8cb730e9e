#pragma once

// Plugs the minimap and the full map into the frame: the minimap's refresh, the full map's panning and rebuild, and the
// clicks on both.
void installMapViews();
