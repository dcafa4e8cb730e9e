#pragma once
// The structures file beside a world file (save path + ".structures"): what
// generation must remember about the structures it built, beyond the chunks
// themselves: the spawn ledger, captured obelisks and the dungeon records
// with their state; later records get tags of their own.
//
// Layout, little-endian: "DMSF", u32 version, then records, each
//   u16 tag, u32 payload length, payload, u32 CRC-32 of tag, length and payload.
// A reader keeps every record that reads whole and checks out, skips a record
// of a tag it does not know, and stops at a length that passes the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/spawn_ledger.h"

constexpr uint32_t STRUCTURES_MAGIC = 0x46534D44u;  // "DMSF"
constexpr uint32_t STRUCTURES_VERSION = 1;

// Record tags. Stored in the file: never renumber one, only add.
enum class StructureRecordTag : uint16_t {
    LedgerKey = 1,  // one StructureKey: u16 kind, i32 x, y, z
    Obelisk = 2,    // i32 x, y, z; owner guild id, guild name (u32 length, bytes); f32 r, g, b
    // The dungeon records (world/dungeon_records_file.h); a cell is i32 x, y, z,
    // a key u64 (low word first), a flag u8 0 or 1.
    Trap = 3,          // i32 kind, cell pos, cell dir, f32 timer, flag latched, flag disabled, i32 floor
    PlatePuzzle = 4,   // key, 9 plate cells, 9 i32 order, i32 count, i32 progress, flag solved,
                       // cell gate, cell chest, i32 tier
    FloodRoom = 5,     // key, cells trigger, roomMin, roomMax, exit, chest, flags armed, solved,
                       // f32 elapsed, i32 tier
    MirrorPuzzle = 6,  // key, cell emitter, f32 dir x, y, z, cells target, door, chest, flag solved,
                       // i32 tier (the beam is traced afresh)
};

struct StructuresFileRecord {
    uint16_t tag = 0;
    std::string payload;
};

struct StructuresDecoded {
    std::vector<StructuresFileRecord> records;  // whole, checked records, in file order
    int damaged = 0;                       // records dropped for a failed check
    bool truncated = false;                // the file ends inside a record
    bool badHeader = false;                // not a structures file of a version we read
};

std::string encodeStructuresFile(const std::vector<StructuresFileRecord>& records);
StructuresDecoded decodeStructuresFile(std::string_view bytes);

std::string encodeLedgerKey(const StructureKey& k);
// False when the payload is not exactly one key.
bool decodeLedgerKey(std::string_view payload, StructureKey& out);

struct ObeliskEntry {
    glm::ivec3 pos{0};
    std::string ownerGuildId, guildName;
    glm::vec3 color{0.6f};
};
std::string encodeObelisk(const ObeliskEntry& o);
// False when the payload is not exactly one obelisk (or a name is too long).
bool decodeObelisk(std::string_view payload, ObeliskEntry& out);

// The ledger's records, and the keys found among decoded records (a key
// record that does not decode counts as damaged).
std::vector<StructuresFileRecord> ledgerRecords(const SpawnLedger& ledger);
std::vector<StructureKey> ledgerKeysOf(const StructuresDecoded& d, int* badKeys = nullptr);
