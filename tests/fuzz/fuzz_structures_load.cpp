// Any bytes as a ".structures" file: decoding never crashes or reads past the
// end, and what it keeps is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/structures_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const StructuresDecoded first = decodeStructuresFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const StructuresDecoded again = decodeStructuresFile(encodeStructuresFile(first.records));
    if (again.badHeader || again.truncated || again.damaged != 0 || again.records.size() != first.records.size())
        std::abort();
    for (size_t i = 0; i < first.records.size(); ++i)
        if (again.records[i].tag != first.records[i].tag || again.records[i].payload != first.records[i].payload)
            std::abort();
    int bad = 0;
    const std::vector<StructureKey> keys = ledgerKeysOf(first, &bad);
    for (const StructureKey& k : keys) {
        StructureKey back;
        if (!decodeLedgerKey(encodeLedgerKey(k), back) || !(back == k)) std::abort();
    }
    return 0;
}
