#pragma once
#include <cstddef>
#include <string>

#include "kit/text_layout.h"

// Labels that hang in the world over a point (a creature's name over its
// speech, a mod's or a host's floating label, a flying handycam's name) may
// come from a mod or another machine with up to 256 bytes: at label sizes a
// run thousands of pixels long across the whole view. Each is cut to this
// many characters, "..." included, before it is drawn; the game's own labels
// are shorter and pass whole.
constexpr size_t WORLD_LABEL_MAX_CHARS = 32;

// A world label as it is drawn: the text, or its first characters and "...".
inline std::string worldLabelText(const std::string& text) { return cutWithMark(text, WORLD_LABEL_MAX_CHARS); }
