#include "world/world.h"

void World::setBlocks(const std::vector<CellWrite>& cells) {
    if (cells.empty()) return;
    // The same deferral a collapse cascade uses: every write (and every cascade
    // it starts) only collects its chunks, and the outermost level meshes them once.
    RemeshBatch batch(*this);
    for (const CellWrite& w : cells) setBlock(w.cell.x, w.cell.y, w.cell.z, w.block, w.meta);
}
