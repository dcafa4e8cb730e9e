#include <atomic>

#include "world/world.h"

// Generation threads read the setting while the main thread raises it, so
// both sides go through an atomic view of the one stored value (which is
// also what the world file saves).
int32_t World::treeBiasNow() const {
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(config.treeBias)).load(std::memory_order_relaxed);
}

void World::raiseTreeBias() {
    std::atomic_ref<int32_t>(config.treeBias).fetch_add(1, std::memory_order_relaxed);
}
