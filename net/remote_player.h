#pragma once
#include <cstdint>

// What this endpoint knows of another connected player. Only the pickpocket
// mark lives here so far; the frame counts its timer down.
struct RemotePlayer {
    uint32_t id = 0;
    bool caughtMark = false;       // this player caught the local player pickpocketing
    float caughtMarkTimer = 0.0f;  // seconds the mark stays
};
