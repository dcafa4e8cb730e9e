// Any bytes handed to the world-file loader: it must refuse or load them
// without a crash, a hang or an outsized allocation.
#include <cstddef>
#include <cstdint>

#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World w(WorldThreads::None);
    glm::vec3 pos(0.0f);
    w.loadBytes("fuzz-input", data, size, &pos);
    return 0;
}
