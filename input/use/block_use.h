#pragma once
#include <string>

#include <glm/glm.hpp>

#include "world/block_type.h"

struct RaycastHit;

// The parts of E on a block after the stations.

// The held tools (the selected hotbar slot): companion disk, memory capture
// tool, flute, kazoo, torch, paintbrush. True when one acted.
bool heldToolUse(const RaycastHit& hit, BlockType block, glm::vec3 front);
// Billboards, dioramas, action blocks, arcades, the circuitry devices,
// display cases, guild blocks, trade posts, siege engines and arrow slits.
void deviceUse(glm::ivec3 cell, BlockType block, glm::vec3 front);
// The three notices about the home whose deed is at the cell.
void homeDeedReport(glm::ivec3 cell);

// The next paint of the paintbrush: the wool after it in the cycle, Glass
// and Glass Clear into each other; B_AIR for a block it does not paint.
BlockType paintbrushNext(BlockType b);
// What a display case shows: its label, else "Item x" + count, else the
// block's name (or "Block" for a block with no name) + " x" + count.
std::string displayCaseLabel(const std::string& label, BlockType block, int item, int count);
