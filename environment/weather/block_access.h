#pragma once
#include <vector>

#include "input/world_edit.h"
#include "world/block_type.h"

class World;

// What the weather and the calendar may do to blocks, over a World: reads,
// and changes through the shared edit routine. Tests count probes through it.
class BlockAccess {
public:
    virtual ~BlockAccess() = default;
    virtual BlockType getBlock(int x, int y, int z) = 0;
    virtual BlockType getSurfaceBlock(int x, int z, int* y) = 0;
    virtual bool isSolid(int x, int y, int z) = 0;
    virtual std::vector<EditVerdict> edit(const EditRequest& req, const std::vector<CellEdit>& edits) = 0;
};

class WorldBlockAccess : public BlockAccess {
public:
    explicit WorldBlockAccess(World& w) : world(w) {}
    BlockType getBlock(int x, int y, int z) override;
    BlockType getSurfaceBlock(int x, int z, int* y) override;
    bool isSolid(int x, int y, int z) override;
    std::vector<EditVerdict> edit(const EditRequest& req, const std::vector<CellEdit>& edits) override;
    World& world;
};

// The request of every weather and calendar edit: no actor, no new fluid source.
EditRequest weatherEditRequest();
