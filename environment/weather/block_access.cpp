/*
 * Passes block reads and edits on to the World, and lets a run of edits share one remesh through a
 * nesting counter.
 */
#include "environment/weather/block_access.h"

#include "world/world.h"

BlockType WorldBlockAccess::getBlock(int x, int y, int z) { return world.getBlock(x, y, z); }
BlockType WorldBlockAccess::getSurfaceBlock(int x, int z, int* y) { return world.getSurfaceBlock(x, z, y); }
bool WorldBlockAccess::isSolid(int x, int y, int z) { return world.isSolid(x, y, z); }
std::vector<EditVerdict> WorldBlockAccess::edit(const EditRequest& req, const std::vector<CellEdit>& edits) {
    return applyEdits(world, req, edits);
}

void WorldBlockAccess::beginBatch() { ++world.remeshDeferDepth; }

void WorldBlockAccess::endBatch() {
    // Only the outermost endBatch flushes, so batches may nest but each begin needs its end.
    if (--world.remeshDeferDepth == 0 && !world.deferredRemesh.empty()) world.flushDeferredRemesh();
}

bool BlockAccess::editCell(const EditRequest& req, glm::ivec3 cell, BlockType block) {
    // Relies on edit() returning a verdict for the single edit; front() on an empty vector is
    // undefined.
    return edit(req, {CellEdit{cell, block}}).front() == EditVerdict::Accepted;
}

EditRequest weatherEditRequest() {
    EditRequest r;
    r.refuseFluidSource = true;
    return r;
}
