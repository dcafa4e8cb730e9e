/*
 * Turns the world's structure state into one checksummed byte string and back. On saving,
 * saveStructures gathers ledger, obelisk and dungeon records, frames them with
 * encodeStructuresFile and hands the bytes to writeWholeFile. On loading, decodeStructuresFile
 * checks the frames, a decoder for each kind picks out its own tags, and the restore methods
 * replace what World held. Damage is counted, not fatal: records that fail are dropped and those
 * that pass are still used. Obelisks and dungeon state are read and replaced under
 * registrationMutex.
 */
#include "world/structures_file.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include <zlib.h>

#include "world/dungeon_records_file.h"
#include "world/save_buf.h"
#include "world/whole_file.h"
#include "world/world.h"

namespace {
// Tag, length and CRC. The CRC covers all but its own 4 bytes, so a 14-byte ledger key makes a
// 24-byte record of which 20 are checked.
constexpr size_t RECORD_FRAME = 2 + 4 + 4;
// Must change together with encodeLedgerKey, or decodeLedgerKey refuses every key.
constexpr size_t LEDGER_KEY_BYTES = 2 + 3 * 4;
// Far beyond any world's ledger; a larger file is not ours.
constexpr size_t MAX_FILE_BYTES = 256u << 20;

// The cast to zlib's uInt loses nothing on load, since loadStructures reads no file above
// MAX_FILE_BYTES.
uint32_t recordCrc(const uint8_t* frameStart, size_t frameAndPayload) {
    return static_cast<uint32_t>(crc32(0L, frameStart, static_cast<uInt>(frameAndPayload)));
}
}  // namespace

std::string encodeStructuresFile(const std::vector<StructuresFileRecord>& records) {
    SaveBuf b;
    b.w32(STRUCTURES_MAGIC);
    b.w32(STRUCTURES_VERSION);
    for (const StructuresFileRecord& r : records) {
        // Kept as an offset, not a pointer, because the buffer grows while the record is appended.
        const size_t start = b.size();
        b.w16(r.tag);
        b.w32(static_cast<uint32_t>(r.payload.size()));
        b.wbytes(r.payload.data(), r.payload.size());
        // Runs after the payload is in the buffer, so the sum covers tag and length too: a damaged
        // length that still fits the file shows up as a mismatch.
        b.w32(recordCrc(b.data.data() + start, b.size() - start));
    }
    return std::string(reinterpret_cast<const char*>(b.data.data()), b.data.size());
}

StructuresDecoded decodeStructuresFile(std::string_view bytes) {
    StructuresDecoded d;
    ByteCursor cur(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const uint32_t magic = cur.r32();
    const uint32_t version = cur.r32();
    // One test after both reads, so a file shorter than the 8 header bytes also counts as a bad
    // header.
    if (cur.shortRead || magic != STRUCTURES_MAGIC || version != STRUCTURES_VERSION) {
        d.badHeader = true;
        return d;
    }
    while (!cur.atEnd()) {
        const size_t start = cur.pos;
        const uint16_t tag = cur.r16();
        const uint32_t len = cur.r32();
        // The test for 4 remaining bytes comes before the subtraction, which could otherwise wrap
        // below zero. With 20 bytes left after the length field, a len of 16 fits beside its CRC
        // and 17 ends the loop as truncated.
        if (cur.shortRead || cur.left() < 4 || len > cur.left() - 4) {
            d.truncated = true;
            break;
        }
        // Points into the caller's bytes; the push_back below copies the payload, so the records
        // outlive the input.
        const uint8_t* payload = cur.p + cur.pos;
        cur.pos += len;
        const uint32_t crc = cur.r32();
        if (crc != recordCrc(cur.p + start, RECORD_FRAME - 4 + len)) {
            ++d.damaged;
            // The cursor already stands behind this record's CRC, so reading resumes at the next
            // frame.
            continue;
        }
        // Unknown tags are kept here too; each consumer picks records by tag and passes over the
        // others.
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
    // A wrong size is refused before anything is written, so out keeps its old value.
    if (payload.size() != LEDGER_KEY_BYTES) return false;
    ByteCursor cur(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    out.kind = cur.r16();
    // The cast restores the sign: -1 is stored as 0xFFFFFFFF and comes back as -1.
    out.anchor.x = static_cast<int32_t>(cur.r32());
    out.anchor.y = static_cast<int32_t>(cur.r32());
    out.anchor.z = static_cast<int32_t>(cur.r32());
    return !cur.shortRead;
}

namespace {
// A guild name or id is short; a longer one is a damaged record.
constexpr uint32_t MAX_OBELISK_STRING = 4096;
void wstr(SaveBuf& b, const std::string& v) {
    b.w32(static_cast<uint32_t>(v.size()));
    b.wbytes(v.data(), v.size());
}
// Reads what wstr wrote. The length is checked against both the cap and the bytes left before
// anything is copied, so a damaged length can neither cause a huge allocation nor read past the
// payload.
bool rstr(ByteCursor& c, std::string& out) {
    const uint32_t n = c.r32();
    if (c.shortRead || n > MAX_OBELISK_STRING || n > c.left()) return false;
    out.assign(reinterpret_cast<const char*>(c.p + c.pos), n);
    c.pos += n;
    return true;
}
}  // namespace

std::string encodeObelisk(const ObeliskEntry& o) {
    SaveBuf b;
    b.wi32(o.pos.x);
    b.wi32(o.pos.y);
    b.wi32(o.pos.z);
    wstr(b, o.ownerGuildId);
    wstr(b, o.guildName);
    b.wf32(o.color.r);
    b.wf32(o.color.g);
    b.wf32(o.color.b);
    return std::string(reinterpret_cast<const char*>(b.data.data()), b.data.size());
}

bool decodeObelisk(std::string_view payload, ObeliskEntry& out) {
    ByteCursor cur(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    // Filled locally and moved to out only at the end, so a failed decode leaves the caller's
    // entry alone.
    ObeliskEntry o;
    o.pos.x = cur.ri32();
    o.pos.y = cur.ri32();
    o.pos.z = cur.ri32();
    if (!rstr(cur, o.ownerGuildId) || !rstr(cur, o.guildName)) return false;
    o.color.r = cur.rf32();
    o.color.g = cur.rf32();
    o.color.b = cur.rf32();
    // Leftover bytes are refused as well: the payload must end exactly after the blue component.
    if (cur.shortRead || !cur.atEnd()) return false;
    out = std::move(o);
    return true;
}

std::vector<StructuresFileRecord> ledgerRecords(const SpawnLedger& ledger) {
    std::vector<StructuresFileRecord> out;
    for (const StructureKey& k : ledger.sortedKeys())
        out.push_back({static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(k)});
    return out;
}

void World::restoreObelisks(const std::vector<ObeliskEntry>& obs) {
    std::lock_guard<std::mutex> lk(registrationMutex);
    obelisks.clear();
    // Of two entries with the same position, the later one wins.
    for (const ObeliskEntry& o : obs) obelisks[o.pos] = ObeliskData{o.ownerGuildId, o.guildName, o.color};
}

void World::restoreDungeonRecords(std::vector<TrapCell> t, std::unordered_map<uint64_t, DungeonPuzzle> p,
                                  std::unordered_map<uint64_t, DungeonFloodRoom> f,
                                  std::unordered_map<uint64_t, MirrorPuzzle> m) {
    // All four containers change under one lock, so a thread holding registrationMutex never sees
    // a mix of old and new. Empty arguments clear them.
    std::lock_guard<std::mutex> lk(registrationMutex);
    traps = std::move(t);
    dungeonPuzzles = std::move(p);
    floodRooms = std::move(f);
    mirrorPuzzles = std::move(m);
}

std::vector<StructureKey> ledgerKeysOf(const StructuresDecoded& d, int* badKeys) {
    std::vector<StructureKey> keys;
    int bad = 0;
    for (const StructuresFileRecord& r : d.records) {
        if (r.tag != static_cast<uint16_t>(StructureRecordTag::LedgerKey)) continue;
        StructureKey k;
        if (decodeLedgerKey(r.payload, k)) keys.push_back(k);
        else ++bad;
    }
    // Assigned, not added: a count the caller already had is overwritten.
    if (badKeys) *badKeys = bad;
    return keys;
}

bool World::saveStructures(const std::string& worldPath) {
    const std::string path = worldPath + ".structures";
    std::vector<StructuresFileRecord> records = ledgerRecords(spawnLedger);
    {
        std::lock_guard<std::mutex> lk(registrationMutex);
        std::vector<ObeliskEntry> obs;
        for (const auto& [p, d] : obelisks) obs.push_back({p, d.ownerGuildId, d.guildName, d.color});
        // Ordered by x, then y, then z, so the same obelisks give the same bytes whatever order
        // the map yields them in.
        std::sort(obs.begin(), obs.end(), [](const ObeliskEntry& a, const ObeliskEntry& b) {
            return std::tie(a.pos.x, a.pos.y, a.pos.z) < std::tie(b.pos.x, b.pos.y, b.pos.z);
        });
        for (const ObeliskEntry& o : obs)
            records.push_back({static_cast<uint16_t>(StructureRecordTag::Obelisk), encodeObelisk(o)});
        const DungeonRecords dungeons{traps, dungeonPuzzles, floodRooms, mirrorPuzzles};
        for (StructuresFileRecord& r : dungeonFileRecords(dungeons)) records.push_back(std::move(r));
    }
    // The lock is released by now, so threads needing registrationMutex do not wait for the disk.
    const WholeFileResult r = writeWholeFile(path, {encodeStructuresFile(records)});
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
        // Everything is emptied, so structures of a previously loaded world do not carry over into
        // this one.
        spawnLedger.clear();
        restoreObelisks({});
        restoreDungeonRecords({}, {}, {}, {});
        return;
    }
    const StructuresDecoded d = decodeStructuresFile(bytes);
    int badKeys = 0;
    // Must come before the obelisk loop, because ledgerKeysOf sets badKeys while the loop adds to
    // it.
    spawnLedger.replace(ledgerKeysOf(d, &badKeys));
    // Captured obelisks: their chunks are never generated again once saved.
    std::vector<ObeliskEntry> obs;
    for (const StructuresFileRecord& r : d.records) {
        if (r.tag != static_cast<uint16_t>(StructureRecordTag::Obelisk)) continue;
        ObeliskEntry o;
        if (decodeObelisk(r.payload, o)) obs.push_back(std::move(o));
        else ++badKeys;
    }
    restoreObelisks(obs);
    // Dungeons of loaded chunks: their state, as the player left it.
    DungeonRecords dungeons = dungeonRecordsOf(d, badKeys);
    restoreDungeonRecords(std::move(dungeons.traps), std::move(dungeons.plates), std::move(dungeons.floodRooms),
                          std::move(dungeons.mirrors));
    // A bad header decodes to no records, so the calls above have already emptied the stores.
    if (d.badHeader) {
        std::fprintf(stderr, "[World::loadStructures] %s is not a structures file of version %u; nothing read\n",
                     path.c_str(), STRUCTURES_VERSION);
    } else if (d.truncated || d.damaged + badKeys > 0) {
        // Records with a failed CRC never entered d.records, so only badKeys is subtracted for the
        // kept count. Of 10 complete records, 1 with a bad CRC and 2 undecodable give 3 dropped
        // and 9 - 2 = 7 kept.
        std::fprintf(stderr, "[World::loadStructures] %s is damaged: %d record(s) dropped%s; kept %zu\n", path.c_str(),
                     d.damaged + badKeys, d.truncated ? ", and it ends inside a record" : "",
                     d.records.size() - static_cast<size_t>(badKeys));
    }
}
