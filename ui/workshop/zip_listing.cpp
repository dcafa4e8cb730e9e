/*
 * Reads a zip's central directory from memory and judges entry names, without unpacking anything.
 * The reader finds the end record from the back, takes the directory's place and size from it,
 * then walks the entries in turn. The two field helpers check no bounds, so these are proved
 * before each call.
 */
#include "ui/workshop/zip_listing.h"

namespace {

std::uint32_t u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

}  // namespace

bool readZipListing(const std::string& bytes, std::vector<ZipEntryInfo>& entries) {
    entries.clear();
    const std::size_t n = bytes.size();
    if (n < 22) return false;
    // The end record sits in the last 22 bytes plus a comment of at most 65535.
    std::size_t end = std::string::npos;
    const std::size_t lowest = n > 22 + 65535 ? n - 22 - 65535 : 0;
    // The test runs before the decrement, so the unsigned index reaches 0 without wrapping: with n
    // = 22 the body runs once, at 0.
    for (std::size_t at = n - 22 + 1; at-- > lowest;) {
        if (u32(bytes, at) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) return false;
    const std::uint32_t count = u16(bytes, end + 10);
    const std::uint32_t dirSize = u32(bytes, end + 12);
    const std::uint32_t dirAt = u32(bytes, end + 16);
    if (count == 0xFFFFu || dirSize == 0xFFFFFFFFu || dirAt == 0xFFFFFFFFu) return false;  // zip64
    // Summed in 64 bits, since 0xFFFFFFF0 + 0x20 in 32 bits would wrap to 0x10 and pass.
    if (static_cast<std::uint64_t>(dirAt) + dirSize > end) return false;
    std::size_t at = dirAt;
    const std::size_t dirEnd = static_cast<std::size_t>(dirAt) + dirSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A failure from here on leaves the entries read so far in the vector, so look at the
        // return value first.
        if (at + 46 > dirEnd || u32(bytes, at) != 0x02014b50u) return false;
        const std::uint32_t madeBy = u16(bytes, at + 4) >> 8;
        const std::uint32_t size = u32(bytes, at + 24);
        const std::uint32_t nameLen = u16(bytes, at + 28);
        const std::uint32_t extraLen = u16(bytes, at + 30);
        const std::uint32_t commentLen = u16(bytes, at + 32);
        const std::uint32_t external = u32(bytes, at + 38);
        const std::size_t next = at + 46 + nameLen + extraLen + commentLen;
        if (next > dirEnd || size == 0xFFFFFFFFu) return false;
        ZipEntryInfo e;
        e.name = bytes.substr(at + 46, nameLen);
        e.size = size;
        // Host 3 is Unix, whose file mode sits in the upper 16 bits: 0120777 masked with 0170000
        // gives 0120000, a link.
        e.symlink = madeBy == 3 && ((external >> 16) & 0170000u) == 0120000u;
        entries.push_back(std::move(e));
        at = next;
    }
    return true;
}

bool zipEntryNameSafe(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        // Only a whole component counts: "a/../b" fails with start 2 and slash 4, while "a..b"
        // passes.
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}
