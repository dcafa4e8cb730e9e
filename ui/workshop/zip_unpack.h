#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Unpacking a downloaded mod archive with libarchive, counting every byte as
// it is written. The sizes an archive states are only a first check: a
// deflated entry may inflate to far more than its header says, so what stops
// the unpacking is the count of what was really written.

// Caps on what one archive may unpack to.
struct UnpackLimits {
    std::uint64_t unpackedBytes = 256u << 20;  // all files together
    std::uint64_t fileBytes = 64u << 20;       // any one file
    // All files together, per byte of the archive: real mods compress a few
    // times over, a bomb of zeros a thousand times.
    std::uint64_t ratio = 100;
    std::size_t entries = 4096;                // files and folders
    std::size_t depth = 24;                    // path components of one entry name
};

enum class UnpackResult { Unpacked, NotZip, TooLarge, UnsafePath, Link, WriteFailed };

// The words a refused download shows beside FAILED: "too large", "unsafe
// path" or "link"; "" for an archive that is broken or could not be written.
const char* unpackRefusalText(UnpackResult r);

struct UnpackOutcome {
    UnpackResult result = UnpackResult::NotZip;
    std::string entry;          // the entry that was refused, for the log
    std::uint64_t written = 0;  // file bytes written into the folder
};

// Unpacks the zip archive held in `archive` into the existing, empty folder
// `into`: plain files and folders only, each name checked (not absolute, no
// "..", no backslash, not deeper than the cap), each file opened without
// following a link, and the caps checked before each piece is written, so
// the bytes on disk never pass them. A refused or broken archive leaves what
// was written so far in `into`; the caller removes the folder.
UnpackOutcome unpackZip(const std::string& archive, const std::filesystem::path& into, const UnpackLimits& limits);
