/*
 * Turns dungeon traps and puzzles into tagged byte payloads and back. Each encoder writes its
 * fields in a fixed order that its decoder repeats; nothing in a payload names a field, so the two
 * must change together. A decoder fills a local record, checks it and only then assigns its
 * outputs, so a refused payload leaves the caller's values untouched. The two functions at the end
 * apply these pairs to a whole set, and one bad record does not stop the others.
 */
#include "world/dungeon_records_file.h"

#include <algorithm>
#include <cmath>

#include "world/save_buf.h"
#include "world/structures_file.h"

namespace {

// The length is passed along, so zero bytes inside the payload are kept.
std::string bytesOf(const SaveBuf& b) { return std::string(reinterpret_cast<const char*>(b.data.data()), b.data.size()); }

// Low half first, the order in which Reader::key takes them back.
void wkey(SaveBuf& b, uint64_t k) {
    b.w32(static_cast<uint32_t>(k));
    b.w32(static_cast<uint32_t>(k >> 32));
}
void wvec(SaveBuf& b, glm::ivec3 v) {
    b.wi32(v.x);
    b.wi32(v.y);
    b.wi32(v.z);
}

// Reads one payload; every read past its end leaves `ok` false.
struct Reader {
    ByteCursor cur;
    // Cleared by a flag other than 0 or 1 or by a float that is not finite. Running out of bytes
    // shows in the cursor's shortRead, and done() looks at both, so decoders can read every field
    // first and check once.
    bool ok = true;
    explicit Reader(std::string_view p) : cur(reinterpret_cast<const uint8_t*>(p.data()), p.size()) {}
    uint64_t key() {
        // The low half is read in a statement of its own: the operands of | have no fixed order of
        // evaluation, and two reads in one expression could swap the halves.
        const uint64_t lo = cur.r32();
        return lo | (static_cast<uint64_t>(cur.r32()) << 32);
    }
    glm::ivec3 vec() {
        glm::ivec3 v;
        v.x = cur.ri32();
        v.y = cur.ri32();
        v.z = cur.ri32();
        return v;
    }
    bool flag() {
        const uint8_t v = cur.r8();
        if (v > 1) ok = false;
        return v == 1;
    }
    float finite() {
        const float f = cur.rf32();
        if (!std::isfinite(f)) ok = false;
        return f;
    }
    // Whole, in range, nothing left over.
    bool done() const { return ok && !cur.shortRead && cur.atEnd(); }
};

}  // namespace

std::string encodeTrap(const TrapCell& t) {
    SaveBuf b;
    b.wi32(t.kind);
    wvec(b, t.pos);
    wvec(b, t.dir);
    b.wf32(t.timer);
    // Written as exactly 0 or 1, the only values Reader::flag accepts.
    b.w8(t.latched ? 1 : 0);
    b.w8(t.disabled ? 1 : 0);
    b.wi32(t.floor);
    return bytesOf(b);
}

bool decodeTrap(std::string_view payload, TrapCell& out) {
    Reader r(payload);
    TrapCell t;
    t.kind = r.cur.ri32();
    t.pos = r.vec();
    t.dir = r.vec();
    t.timer = r.finite();
    t.latched = r.flag();
    t.disabled = r.flag();
    t.floor = r.cur.ri32();
    // Bytes left over are refused just like missing ones, so adding a field makes payloads written
    // without it unreadable.
    if (!r.done()) return false;
    out = t;
    return true;
}

std::string encodePlatePuzzle(uint64_t key, const DungeonPuzzle& p) {
    SaveBuf b;
    wkey(b, key);
    // Every plate and order entry is written whatever count says, so the decoder needs no length
    // and the payload size does not depend on the puzzle.
    for (const glm::ivec3& c : p.plates) wvec(b, c);
    for (int32_t o : p.order) b.wi32(o);
    b.wi32(p.count);
    b.wi32(p.progress);
    b.w8(p.solved ? 1 : 0);
    wvec(b, p.gate);
    wvec(b, p.chest);
    b.wi32(p.tier);
    return bytesOf(b);
}

bool decodePlatePuzzle(std::string_view payload, uint64_t& key, DungeonPuzzle& out) {
    Reader r(payload);
    DungeonPuzzle p;
    const uint64_t k = r.key();
    for (glm::ivec3& c : p.plates) c = r.vec();
    for (int32_t& o : p.order) o = r.cur.ri32();
    p.count = r.cur.ri32();
    p.progress = r.cur.ri32();
    p.solved = r.flag();
    p.gate = r.vec();
    p.chest = r.vec();
    p.tier = r.cur.ri32();
    if (!r.done()) return false;
    // The frame loop indexes the plates with the order, up to count steps.
    if (std::any_of(std::begin(p.order), std::end(p.order), [](int32_t o) { return o < 0 || o > 8; })) return false;
    // Progress may equal count but not pass it: with a count of 4, 0..4 is accepted and 5 refused.
    if (p.count < 0 || p.count > 9 || p.progress < 0 || p.progress > p.count) return false;
    key = k;
    out = p;
    return true;
}

std::string encodeFloodRoom(uint64_t key, const DungeonFloodRoom& f) {
    SaveBuf b;
    wkey(b, key);
    // The decoder reads these five positions by place alone: trigger, both room corners, exit,
    // chest.
    for (const glm::ivec3& v : {f.trigger, f.roomMin, f.roomMax, f.exit, f.chest}) wvec(b, v);
    b.w8(f.armed ? 1 : 0);
    b.w8(f.solved ? 1 : 0);
    b.wf32(f.elapsed);
    b.wi32(f.tier);
    return bytesOf(b);
}

bool decodeFloodRoom(std::string_view payload, uint64_t& key, DungeonFloodRoom& out) {
    Reader r(payload);
    DungeonFloodRoom f;
    const uint64_t k = r.key();
    f.trigger = r.vec();
    f.roomMin = r.vec();
    f.roomMax = r.vec();
    f.exit = r.vec();
    f.chest = r.vec();
    f.armed = r.flag();
    f.solved = r.flag();
    f.elapsed = r.finite();
    f.tier = r.cur.ri32();
    if (!r.done()) return false;
    // The flood loops walk the box: a turned or huge one is not a room of ours.
    const glm::ivec3 size = f.roomMax - f.roomMin;
    // NaN compares false with 0 and would pass the elapsed test, but finite() has already cleared
    // ok for it and done() has returned.
    if (size.x < 0 || size.y < 0 || size.z < 0 || size.x > 64 || size.y > 64 || size.z > 64 || f.elapsed < 0.0f)
        return false;
    key = k;
    out = f;
    return true;
}

std::string encodeMirrorPuzzle(uint64_t key, const MirrorPuzzle& m) {
    SaveBuf b;
    wkey(b, key);
    wvec(b, m.emitter);
    // This direction is stored as three floats, unlike a trap's, which is an integer vector
    // written by wvec.
    b.wf32(m.dir.x);
    b.wf32(m.dir.y);
    b.wf32(m.dir.z);
    wvec(b, m.target);
    wvec(b, m.door);
    wvec(b, m.chest);
    b.w8(m.solved ? 1 : 0);
    b.wi32(m.tier);
    return bytesOf(b);
}

bool decodeMirrorPuzzle(std::string_view payload, uint64_t& key, MirrorPuzzle& out) {
    Reader r(payload);
    MirrorPuzzle m;
    const uint64_t k = r.key();
    m.emitter = r.vec();
    m.dir.x = r.finite();
    m.dir.y = r.finite();
    m.dir.z = r.finite();
    m.target = r.vec();
    m.door = r.vec();
    m.chest = r.vec();
    m.solved = r.flag();
    m.tier = r.cur.ri32();
    if (!r.done()) return false;
    key = k;
    out = std::move(m);  // the beam is traced afresh every frame
    return true;
}

namespace {
template <class Map>
std::vector<uint64_t> sortedKeys(const Map& m) {
    // An unordered_map has no dependable iteration order; sorting the keys makes equal records
    // give the same bytes on every save.
    std::vector<uint64_t> keys;
    for (const auto& kv : m) keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}
uint16_t tagOf(StructureRecordTag t) { return static_cast<uint16_t>(t); }
}  // namespace

std::vector<StructuresFileRecord> dungeonFileRecords(const DungeonRecords& d) {
    std::vector<StructuresFileRecord> out;
    // Traps carry no key, so their list order is what the file keeps.
    for (const TrapCell& t : d.traps) out.push_back({tagOf(StructureRecordTag::Trap), encodeTrap(t)});
    for (uint64_t k : sortedKeys(d.plates))
        out.push_back({tagOf(StructureRecordTag::PlatePuzzle), encodePlatePuzzle(k, d.plates.at(k))});
    for (uint64_t k : sortedKeys(d.floodRooms))
        out.push_back({tagOf(StructureRecordTag::FloodRoom), encodeFloodRoom(k, d.floodRooms.at(k))});
    for (uint64_t k : sortedKeys(d.mirrors))
        out.push_back({tagOf(StructureRecordTag::MirrorPuzzle), encodeMirrorPuzzle(k, d.mirrors.at(k))});
    return out;
}

DungeonRecords dungeonRecordsOf(const StructuresDecoded& d, int& bad) {
    // bad is added to and never reset here, so the caller must give it a starting value.
    DungeonRecords out;
    for (const StructuresFileRecord& r : d.records) {
        uint64_t key = 0;
        bool ok = true;
        switch (static_cast<StructureRecordTag>(r.tag)) {
            case StructureRecordTag::Trap: {
                TrapCell t;
                // The assignment inside the condition is intended: it keeps the trap only on
                // success and carries the result out of the switch to the count below.
                if ((ok = decodeTrap(r.payload, t))) out.traps.push_back(t);
                break;
            }
            case StructureRecordTag::PlatePuzzle: {
                DungeonPuzzle p;
                // A later record with the same key replaces the earlier one; the same holds for
                // flood rooms and mirrors, while repeated traps are all kept.
                if ((ok = decodePlatePuzzle(r.payload, key, p))) out.plates[key] = p;
                break;
            }
            case StructureRecordTag::FloodRoom: {
                DungeonFloodRoom f;
                if ((ok = decodeFloodRoom(r.payload, key, f))) out.floodRooms[key] = f;
                break;
            }
            case StructureRecordTag::MirrorPuzzle: {
                MirrorPuzzle m;
                if ((ok = decodeMirrorPuzzle(r.payload, key, m))) out.mirrors[key] = std::move(m);
                break;
            }
            // Other tags belong to other kinds of record; ok stays true, so they are skipped
            // without counting as bad.
            default:
                break;
        }
        if (!ok) ++bad;
    }
    return out;
}
