// Any bytes as the mod data file: reading never crashes, and what it keeps is
// written and read back unchanged (every key and value it accepted is one a
// line can carry).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mods/mod_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto first = ModLoader::decodeData(bytes);
    const auto again = ModLoader::decodeData(ModLoader::encodeData(first));
    if (again != first) std::abort();
    return 0;
}
