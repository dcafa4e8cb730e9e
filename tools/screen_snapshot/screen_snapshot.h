#pragma once
// Pictures of every screen of the layout test's gallery (and of the screens
// it leaves out for a known fault), drawn offscreen through the game's own 2D
// renderers from the vertex lists each screen builds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What every picture starts from: a colour no screen is drawn in, so a
// picture of nothing but it shows a screen that drew nothing.
constexpr uint8_t SCREEN_BACKDROP[3] = {23, 29, 41};

struct ScreenPicture {
    std::string name;  // the gallery's name of the screen
    std::string file;  // its picture's file name
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // GL errors raised while the screen drew (0x0500 and so on).
    std::vector<unsigned> glErrors;
};

// The picture's file name for a screen's name: lower case, every run of
// other characters one '_', then ".png".
std::string screenPictureFile(const std::string& screenName);

// Pixels of a picture not of the backdrop colour.
size_t screenPixelsDrawn(const ScreenPicture& p);

// Opens a hidden w x h window, sets up the 2D renderers as the game does,
// and hands each screen's picture to `each` in the gallery's order (the
// left-out screens last). False, with `error` set, when there is no GL
// context.
bool renderScreenPictures(int w, int h, const std::function<void(const ScreenPicture&)>& each, std::string& error);
