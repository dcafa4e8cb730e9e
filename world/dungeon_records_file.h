#pragma once
// The dungeon records as structures-file records: traps, plate puzzles,
// flood rooms and mirror puzzles with their state. A chunk read from the
// world file is never generated again, so without them a loaded world's
// dungeons would register nothing and stay inert.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/spawn_reports.h"

struct StructuresDecoded;
struct StructuresFileRecord;

std::string encodeTrap(const TrapCell& t);
std::string encodePlatePuzzle(uint64_t key, const DungeonPuzzle& p);
std::string encodeFloodRoom(uint64_t key, const DungeonFloodRoom& r);
std::string encodeMirrorPuzzle(uint64_t key, const MirrorPuzzle& m);
// Each false when the payload is not exactly one record of its kind with
// values in range (a plate order outside 0..8, a non-finite float, ...).
bool decodeTrap(std::string_view payload, TrapCell& out);
bool decodePlatePuzzle(std::string_view payload, uint64_t& key, DungeonPuzzle& out);
bool decodeFloodRoom(std::string_view payload, uint64_t& key, DungeonFloodRoom& out);
bool decodeMirrorPuzzle(std::string_view payload, uint64_t& key, MirrorPuzzle& out);

struct DungeonRecords {
    std::vector<TrapCell> traps;
    std::unordered_map<uint64_t, DungeonPuzzle> plates;
    std::unordered_map<uint64_t, DungeonFloodRoom> floodRooms;
    std::unordered_map<uint64_t, MirrorPuzzle> mirrors;
};
// The records as file records: traps in list order, the keyed ones by key.
std::vector<StructuresFileRecord> dungeonFileRecords(const DungeonRecords& d);
// The dungeon records among decoded records; `bad` counts those that did not decode.
DungeonRecords dungeonRecordsOf(const StructuresDecoded& d, int& bad);
