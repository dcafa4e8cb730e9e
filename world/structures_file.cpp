#include "world/structures_file.h"

#include <cstdio>

#include <zlib.h>

#include "world/save_buf.h"
#include "world/whole_file.h"
#include "world/world.h"

namespace {
constexpr size_t RECORD_FRAME = 2 + 4 + 4;
constexpr size_t LEDGER_KEY_BYTES = 2 + 3 * 4;
// Far beyond any world's ledger; a larger file is not ours.
constexpr size_t MAX_FILE_BYTES = 256u << 20;

uint32_t recordCrc(const uint8_t* frameStart, size_t frameAndPayload) {
    return static_cast<uint32_t>(crc32(0L, frameStart, static_cast<uInt>(frameAndPayload)));
}
}  // namespace

std::string encodeStructuresFile(const std::vector<StructureRecord>& records) {
    SaveBuf b;
    b.w32(STRUCTURES_MAGIC);
    b.w32(STRUCTURES_VERSION);
    for (const StructureRecord& r : records) {
        const size_t start = b.size();
        b.w16(r.tag);
        b.w32(static_cast<uint32_t>(r.payload.size()));
        b.wbytes(r.payload.data(), r.payload.size());
        b.w32(recordCrc(b.data.data() + start, b.size() - start));
    }
    return std::string(reinterpret_cast<const char*>(b.data.data()), b.data.size());
}

StructuresDecoded decodeStructuresFile(std::string_view bytes) {
    StructuresDecoded d;
    ByteCursor cur(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const uint32_t magic = cur.r32();
    const uint32_t version = cur.r32();
    if (cur.shortRead || magic != STRUCTURES_MAGIC || version != STRUCTURES_VERSION) {
        d.badHeader = true;
        return d;
    }
    while (!cur.atEnd()) {
        const size_t start = cur.pos;
        const uint16_t tag = cur.r16();
        const uint32_t len = cur.r32();
        if (cur.shortRead || cur.left() < 4 || len > cur.left() - 4) {
            d.truncated = true;
            break;
        }
        const uint8_t* payload = cur.p + cur.pos;
        cur.pos += len;
        const uint32_t crc = cur.r32();
        if (crc != recordCrc(cur.p + start, RECORD_FRAME - 4 + len)) {
            ++d.damaged;
            continue;
        }
        d.records.push_back({tag, std::string(reinterpret_cast<const char*>(payload), len)});
    }
    return d;
}

std::string encodeLedgerKey(const StructureKey& k) {
    SaveBuf b;
    b.w16(k.kind);
    b.wi32(k.anchor.x);
    b.wi32(k.anchor.y);
    b.wi32(k.anchor.z);
    return std::string(reinterpret_cast<const char*>(b.data.data()), b.data.size());
}

bool decodeLedgerKey(std::string_view payload, StructureKey& out) {
    if (payload.size() != LEDGER_KEY_BYTES) return false;
    ByteCursor cur(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    out.kind = cur.r16();
    out.anchor.x = static_cast<int32_t>(cur.r32());
    out.anchor.y = static_cast<int32_t>(cur.r32());
    out.anchor.z = static_cast<int32_t>(cur.r32());
    return !cur.shortRead;
}

std::vector<StructureRecord> ledgerRecords(const SpawnLedger& ledger) {
    std::vector<StructureRecord> out;
    for (const StructureKey& k : ledger.sortedKeys())
        out.push_back({static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(k)});
    return out;
}

std::vector<StructureKey> ledgerKeysOf(const StructuresDecoded& d, int* badKeys) {
    std::vector<StructureKey> keys;
    int bad = 0;
    for (const StructureRecord& r : d.records) {
        if (r.tag != static_cast<uint16_t>(StructureRecordTag::LedgerKey)) continue;
        StructureKey k;
        if (decodeLedgerKey(r.payload, k)) keys.push_back(k);
        else ++bad;
    }
    if (badKeys) *badKeys = bad;
    return keys;
}

bool World::saveStructures(const std::string& worldPath) {
    const std::string path = worldPath + ".structures";
    const WholeFileResult r = writeWholeFile(path, {encodeStructuresFile(ledgerRecords(spawnLedger))});
    if (!r.ok()) return reportWholeFileFailure("[World::saveStructures]", path, r);
    return true;
}

void World::loadStructures(const std::string& worldPath) {
    const std::string path = worldPath + ".structures";
    std::string bytes;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_FILE_BYTES, bytes, &tooLarge)) {
        // A missing file is a world whose structures reported nothing yet.
        if (tooLarge) std::fprintf(stderr, "[World::loadStructures] %s is too large; nothing read\n", path.c_str());
        spawnLedger.clear();
        return;
    }
    const StructuresDecoded d = decodeStructuresFile(bytes);
    int badKeys = 0;
    spawnLedger.replace(ledgerKeysOf(d, &badKeys));
    if (d.badHeader) {
        std::fprintf(stderr, "[World::loadStructures] %s is not a structures file of version %u; nothing read\n",
                     path.c_str(), STRUCTURES_VERSION);
    } else if (d.truncated || d.damaged + badKeys > 0) {
        std::fprintf(stderr, "[World::loadStructures] %s is damaged: %d record(s) dropped%s; kept %zu\n", path.c_str(),
                     d.damaged + badKeys, d.truncated ? ", and it ends inside a record" : "",
                     d.records.size() - static_cast<size_t>(badKeys));
    }
}
