#include "world/world.h"

// Meshing is reached through a hook until the chunk mesher is linked in; with
// no hook the chunk is handed over with empty lists, as an all-Air chunk is.
void World::buildMesh(Chunk& c) {
    if (meshHook) {
        meshHook(*this, c, false);
        return;
    }
    std::lock_guard<std::mutex> lk(c.meshMutex);
    relaxedStore(c.meshReady, true);
}

void World::buildMeshLOD(Chunk& c) {
    if (meshHook) {
        meshHook(*this, c, true);
        return;
    }
    std::lock_guard<std::mutex> lk(c.meshMutex);
    relaxedStore(c.lodReady, true);
}
