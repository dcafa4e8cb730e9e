#pragma once
// What the exhibit diorama's panel does to the world: the ghost recorder at
// the diorama (g_dioramaPos) and the caption its owner writes.
#include <glm/glm.hpp>

class Circuitry;
struct GhostReplay;

// The ghost recorder at `pos`, or null.
const GhostReplay* dioramaRecorderAt(const Circuitry& c, glm::ivec3 pos);
// RECORD / STOP REC: stops the recorder at g_dioramaPos while it records,
// else starts it; tells the player which.
void dioramaToggleRecording(Circuitry& c);
// SAVE: the caption goes into the record when it is still there; the panel closes.
void dioramaSaveAndClose();
void closeDioramaPanel();
