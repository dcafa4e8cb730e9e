#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The entry list of a zip archive, read from its central directory, so a
// downloaded archive can be judged before anything of it is unpacked.
struct ZipEntryInfo {
    std::string name;
    std::uint64_t size = 0;  // unpacked size as the archive states it
    bool symlink = false;    // made on a Unix host with the link file type
};

// False when the bytes are not a zip archive this reader understands (no end
// record, a directory outside the file, a zip64 archive, a torn entry).
bool readZipListing(const std::string& bytes, std::vector<ZipEntryInfo>& entries);

// An entry name that may be unpacked inside a folder: not empty, not absolute,
// no backslash, and no ".." path component.
bool zipEntryNameSafe(const std::string& name);
