#pragma once

// Plugs the minimap and the full map into the frame's 2D pass.
void installMapViews();
