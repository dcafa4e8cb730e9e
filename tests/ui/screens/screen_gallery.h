#pragma once
// The screen gallery: every screen the layout test opens, each with a
// full-length fixture (the longest names the game allows, the biggest
// numbers, the longest strings). A screen opens its fixture, builds its
// vertex lists for a window of w x h (no GL: what it pushes is read from the
// kit's layout record), and closes, leaving the globals as it found them.
#include <functional>
#include <string>
#include <vector>

struct GalleryScreen {
    std::string name;
    std::function<void()> open;
    std::function<void(int w, int h)> draw;
    std::function<void()> close;
};

// In the order the game is most used: pause menu first.
const std::vector<GalleryScreen>& screenGallery();

// Screens with a known layout fault, each with its fixture and a note of the
// fault: left out of the layout test until mended, then moved to the gallery.
const std::vector<GalleryScreen>& screenGalleryLeftOut();
