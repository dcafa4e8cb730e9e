#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A small hand-built scene of creatures on a grass floor, from a fixed
// camera, by day and at night: a Human, a female Human in armour with a
// lantern, a Raccoon at stages 0 and 2 and a downed Human. Writes
// creatures_day.png and creatures_night.png into a folder. Needs a display.
struct CreatureSnapshots {
    int width = 0, height = 0;
    std::vector<uint8_t> day, night;  // RGBA, top row first
};
// Where the lantern bearer's lantern sits in the pictures, in pixels from the top-left.
struct CreatureSceneMarks {
    int lanternX = 0, lanternY = 0;
};
bool renderCreatureSnapshots(const std::string& outDir, CreatureSnapshots& out, CreatureSceneMarks& marks,
                             std::string& error);
