#pragma once
// The ".panelblocks" side-car of a saved world: the records of its
// billboards, action blocks and exhibit dioramas, which the world file does
// not hold. One JSON object a line, so a file cut short or damaged in one
// place still gives every other record back.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "world/block_entities.h"

struct PanelBlockRecords {
    std::vector<std::pair<glm::ivec3, BillboardData>> billboards;
    std::vector<std::pair<glm::ivec3, ActionBlockData>> actionBlocks;
    std::vector<std::pair<glm::ivec3, DioramaData>> dioramas;
};

// Bounds a record must keep to be read: far beyond what the game writes, so
// only a damaged or foreign file meets them.
constexpr size_t PANEL_BLOCK_STRING_MAX = 4096;
constexpr size_t PANEL_BLOCK_GHOSTS_MAX = 4096;
constexpr size_t PANEL_BLOCK_LINE_MAX = 1u << 20;
constexpr size_t PANEL_BLOCK_FILE_MAX = 64u << 20;

std::string formatPanelBlocks(const PanelBlockRecords& records);
// Every well-formed line within the bounds; other lines are skipped.
PanelBlockRecords parsePanelBlocks(const std::string& text);
