#pragma once
// The records of the blocks a panel edits (billboards, exhibit dioramas,
// action blocks): the first one a block gets belongs to whoever placed it,
// or, for a block from an older world that has none, to whoever first
// opens it.
#include <string>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

extern const char* const ACTION_BLOCK_TEMPLATE;

bool isPanelBlock(BlockType b);
// Stores a fresh record of kind `b` at `cell` owned by `owner` and claims the
// cell through the use hooks' claim; false (and nothing changed) for another
// kind or when the cell already has its record.
bool createPanelBlockRecord(World& world, glm::ivec3 cell, BlockType b, const std::string& owner);
