/*
 * Reads and writes construct files: an 80-byte header, then two bytes per cell, all little-endian
 * whatever the machine. Load and save apply the same shape check before touching any cells. Save
 * builds the whole file in memory and passes it to writeWholeFile in one piece.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "world/constructs/construct_loader.h"
#include "world/known_block.h"
#include "world/whole_file.h"

namespace {
constexpr uint32_t VCS_MAGIC = 0x31534356;  // "VCS1"
constexpr size_t HEADER_BYTES = 80;
// Magic takes bytes 0..3 and the name 4..55, so the six numbers start at 56 and end exactly at 80.
// Changing one size moves the offsets used in load.
constexpr size_t NAME_FIELD = 52;

uint32_t readU32(const unsigned char* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool ConstructLoader::load(const std::string& path, ConstructDef& def) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    unsigned char head[HEADER_BYTES];
    f.read(reinterpret_cast<char*>(head), HEADER_BYTES);
    if (static_cast<size_t>(f.gcount()) != HEADER_BYTES || readU32(head) != VCS_MAGIC) return false;

    const char* nameField = reinterpret_cast<const char*>(head + 4);
    // The search for the closing zero stops at the field's end, so a name that fills all 52 bytes
    // cannot run on into the sizes.
    def.name.assign(nameField, strnlen(nameField, NAME_FIELD));
    int32_t v[6];
    for (int i = 0; i < 6; ++i) v[i] = static_cast<int32_t>(readU32(head + 56 + 4 * i));
    def.sizeX = v[0], def.sizeY = v[1], def.sizeZ = v[2];
    def.anchorX = v[3], def.anchorY = v[4], def.anchorZ = v[5];
    def.sourcePath = path;
    // From here a refusal leaves def with the file's name, sizes and path but no blocks, so
    // callers must go by the return value.
    def.blocks.clear();
    // Sides are checked one by one before the volume: three large sides can
    // multiply to a small number modulo 2^64.
    if (!constructShapeAccepted(def)) return false;
    const uint64_t volume = constructVolume(def);
    def.blocks.assign(volume, B_AIR);

    // Read in pieces; a body that ends early leaves the rest Air.
    unsigned char buf[1 << 16];
    uint64_t at = 0;
    while (at < volume) {
        // A piece holds at most 32768 cells: a volume of 40000 is read as 32768 and then 7232.
        const uint64_t want = std::min<uint64_t>(volume - at, sizeof buf / 2);
        f.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(want * 2));
        // Halving drops an odd last byte, so half a cell is never stored.
        const uint64_t got = static_cast<uint64_t>(f.gcount()) / 2;
        for (uint64_t i = 0; i < got; ++i)
            def.blocks[at + i] = knownBlock(uint32_t(buf[2 * i]) | uint32_t(buf[2 * i + 1]) << 8);
        at += got;
        if (got < want) break;
    }
    // Reaching the end early sets the eof and fail bits but not bad, so a short body still counts
    // as loaded and only a read error gives false.
    return !f.bad();
}

bool ConstructLoader::save(const std::string& path, const ConstructDef& def) {
    std::cerr << ("ConstructLoader::save called with path: " + path + "\n" +
                  "  def.sizeX=" + std::to_string(static_cast<uint32_t>(def.sizeX)) +
                  ", sizeY=" + std::to_string(static_cast<uint32_t>(def.sizeY)) +
                  ", sizeZ=" + std::to_string(static_cast<uint32_t>(def.sizeZ)) + "\n" +
                  "  def.blocks.size()=" + std::to_string(def.blocks.size()) + "\n");
    // A file load would refuse is not written at all.
    if (def.blocks.empty()) {
        std::cerr << "WARNING: blocks vector is empty!\n";
        return false;
    }
    std::string why;
    if (!constructUsable(def, &why)) {
        std::cerr << ("ERROR: construct not saved: " + why + "\n");
        return false;
    }

    std::string out;
    const uint64_t volume = constructVolume(def);
    out.reserve(HEADER_BYTES + volume * 2);
    putU32(out, VCS_MAGIC);
    char name[NAME_FIELD] = {};
    // One byte less than the field is copied into a zeroed buffer, so a zero always closes the
    // name.
    std::memcpy(name, def.name.data(), std::min<size_t>(def.name.size(), NAME_FIELD - 1));
    out.append(name, NAME_FIELD);
    for (int32_t v : {def.sizeX, def.sizeY, def.sizeZ, def.anchorX, def.anchorY, def.anchorZ})
        putU32(out, static_cast<uint32_t>(v));
    std::cerr << "  Header written, now writing blocks...\n";
    // Runs to the volume and not to blocks.size(), so surplus entries are left out of the file.
    for (uint64_t i = 0; i < volume; ++i) {
        const uint16_t b = def.blocks[i];
        out.push_back(static_cast<char>(b & 0xFF));
        out.push_back(static_cast<char>(b >> 8));
    }

    const WholeFileResult r = writeWholeFile(path, {out});
    if (r.stage == WholeFileResult::OpenFailed)
        std::cerr << ("ERROR: Could not open file for writing: " + path + "\n");
    else if (!r.ok())
        std::cerr << ("ERROR: Could not write " + path + ": " + r.detail + "\n");
    std::cerr << ("  File write complete, ok=" + std::string(r.ok() ? "1" : "0") + "\n");
    return r.ok();
}
