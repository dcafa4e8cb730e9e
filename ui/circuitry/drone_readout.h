#pragma once
// The read-out over a flying drone's view: the recording clock and the
// speed, and the keys, in a dark box at the top middle.
#include <cstdint>
#include <string>
#include <vector>

// The read-out's first line: "[o REC  mm:ss]   SPD: s.s m/s".
std::string droneReadoutLine(int64_t elapsedMs, float speed);

// The read-out's vertex lists for a width x height frame (y from the
// bottom), `elapsedMs` after the launch at `speed` metres a second.
void buildDroneReadout(int width, int height, int64_t elapsedMs, float speed, std::vector<float>& rects,
                       std::vector<float>& glyphs);
