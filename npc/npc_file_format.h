#pragma once
#include <cstddef>
#include <cstdint>

// The ".npcs" file beside a save: a header (magic "VCPN", version, NPC count),
// the persistent NPCs' records, and from version 3 the stored companions.
// Little-endian; a string is a u32 length and its bytes.
namespace npcfile {

constexpr uint32_t MAGIC = 0x4E504356;  // the bytes "VCPN"
constexpr uint32_t VERSION = 3;         // written; versions 1 to 3 are read
constexpr size_t MAX_STRING = 4096;     // longer strings are cut when written, skipped when read
constexpr size_t MAX_FILE = 256u << 20; // a larger file is no NPC file of ours
constexpr int MAX_MEMORIES = 20;
// After the stored companions, only when some NPC written has a home: the
// tag, the number of records, then each record's home flag (a byte). A
// reader that does not know it stops before it.
constexpr uint32_t HOMES_TAG = 0x454D4F48;  // the bytes "HOME"
// Then, only when some NPC written carries something in its companion
// storage: the tag, the number of records, then each record's ten storage
// slots.
constexpr uint32_t STORAGE_TAG = 0x524F5453;  // the bytes "STOR"
// Then, only when some NPC written is a companion stored on a disk: the tag,
// the number of records, then each record's on-disk flag (a byte).
constexpr uint32_t DISK_TAG = 0x4B534944;  // the bytes "DISK"
// Then, only when some NPC written is not neutral or is provoked or calmed
// for a while: the tag, the number of records, then each record's
// disposition (a byte), provoked seconds and calm seconds (two floats). A
// file without it loads every NPC neutral, as before it was written.
constexpr uint32_t TEMPER_TAG = 0x504D4554;  // the bytes "TEMP"
constexpr size_t TEMPER_RECORD = 1 + 4 + 4;

// The smallest encodings, which bound every count before anything is allocated.
constexpr size_t MIN_STRING = 4;
constexpr size_t SLOT = 12;  // u32 block, u32 item, i32 count
// description, kind, item, block, required, target, target name, kill kind,
// kill count, kills done, skill, target level
constexpr size_t MIN_STEP = 4 + 1 + 4 + 4 + 4 + 12 + 4 + 1 + 4 + 4 + 1 + 4;
// Through the quest steps (every version), with empty strings and lists and no shop.
constexpr size_t MIN_RECORD_V1 = 1 + 12 + 4 + 12 + 4 + 4 + 1 + 1 + 8 + 4 + 4 + 4 + 12 + 4 + 9 * SLOT + 4 + 1 + 8 + 4 +
                                 8 + 4;
// What versions 2 and 3 add to each record.
constexpr size_t MIN_RECORD_V2_PART = 2 + 8 + 8 + 20 + 15 * 8 + 1 + 4 + 1 + 16 + 4 + 24 + 1 + 4 + 1 + 16 + 4 + 16;
constexpr size_t MIN_COMPANION = 1 + 4 + 28 + 1 + 12 + 4 + 4 + 16 + 10 * SLOT + 1;

constexpr size_t minRecord(uint32_t version) { return MIN_RECORD_V1 + (version >= 2 ? MIN_RECORD_V2_PART : 0); }

}  // namespace npcfile
