#pragma once
// Two pictures of a screen compared channel by channel, and two folders of
// screen pictures compared file by file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The kit's tolerance: llvmpipe draws the same lists to the same bytes, so
// anything past a rounding step is a change.
constexpr int SCREEN_TOLERANCE = 2;

struct PictureDiff {
    bool sameSize = true;
    int maxChannelDiff = 0;  // the largest difference of any channel
    size_t pixelsOver = 0;   // pixels with a channel differing by more than the tolerance
    // The box round those pixels, top row first (valid when pixelsOver > 0).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool identical() const { return sameSize && maxChannelDiff == 0; }
    bool withinTolerance() const { return sameSize && pixelsOver == 0; }
};

// RGBA pictures of w x h, top row first; pictures of other sizes differ whole.
PictureDiff comparePictures(int wa, int ha, const std::vector<uint8_t>& a, int wb, int hb,
                            const std::vector<uint8_t>& b, int tolerance);

// Compares every .png of folder `a` with the one of that name in `b`, one
// line per picture on `out`: identical, within tolerance, differs (pixels
// past the tolerance and their box), or missing on one side. Returns 0 when
// every picture is on both sides and within the tolerance, 1 otherwise, 2
// when a folder cannot be read.
int compareScreenFolders(const std::string& a, const std::string& b, int tolerance, std::FILE* out);
