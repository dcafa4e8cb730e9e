#pragma once

// Plugs the minimap and the full map into the frame: their drawing in the 2D
// pass, the minimap's refresh, the full map's panning and rebuild, and the
// clicks on both.
void installMapViews();
