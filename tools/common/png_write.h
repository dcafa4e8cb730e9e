#pragma once
#include <cstdint>
#include <string>

// Writes an 8-bit RGBA image as a PNG, whole or not at all: the bytes go to a
// temporary file beside the target, which is then renamed over it. Row 0 of
// `rgba` is the image's first row. False (and a message on standard error)
// when the file could not be written.
bool writePngWhole(const std::string& path, int width, int height, const uint8_t* rgba);
