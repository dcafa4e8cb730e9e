#pragma once
#include <vector>

#include "edit/world_edit.h"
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
    // Edits made between these two re-mesh each touched chunk once, at the end.
    virtual void beginBatch() {}
    virtual void endBatch() {}
    // One cell through edit(): true when it was written.
    bool editCell(const EditRequest& req, glm::ivec3 cell, BlockType block);
};

// Holds a batch open for its lifetime (nothing with no blocks).
struct EditBatchScope {
    BlockAccess* blocks;
    explicit EditBatchScope(BlockAccess* b) : blocks(b) {
        if (blocks) blocks->beginBatch();
    }
    ~EditBatchScope() {
        if (blocks) blocks->endBatch();
    }
    EditBatchScope(const EditBatchScope&) = delete;
    EditBatchScope& operator=(const EditBatchScope&) = delete;
};

class WorldBlockAccess : public BlockAccess {
public:
    explicit WorldBlockAccess(World& w) : world(w) {}
    BlockType getBlock(int x, int y, int z) override;
    BlockType getSurfaceBlock(int x, int z, int* y) override;
    bool isSolid(int x, int y, int z) override;
    std::vector<EditVerdict> edit(const EditRequest& req, const std::vector<CellEdit>& edits) override;
    void beginBatch() override;
    void endBatch() override;
    World& world;
};

// The request of every weather and calendar edit: no actor, no new fluid source.
EditRequest weatherEditRequest();
