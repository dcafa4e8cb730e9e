#pragma once
// Zip archives made by hand for the unpacking cases: every header written
// byte by byte, so an entry can state sizes other than the ones it holds, and
// carry the link or folder type of a Unix host.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

struct ZipMakerEntry {
    ZipMakerEntry(std::string n, std::string d, std::uint32_t m = 0100644, bool z = true,
                  std::optional<std::uint32_t> stated = std::nullopt)
        : name(std::move(n)), data(std::move(d)), mode(m), deflate(z), statedSize(stated) {}
    std::string name;
    std::string data;
    std::uint32_t mode;                       // Unix type and permission bits
    bool deflate;
    std::optional<std::uint32_t> statedSize;  // the unpacked size the headers claim; none: the real one
};

namespace zip_maker {

inline void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Raw deflate (no zlib header), as zip holds it.
inline std::string deflateRaw(const std::string& in) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, in.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace zip_maker

// The whole archive: local headers with their data, the central directory
// (made on a Unix host, so the type bits count) and the end record.
inline std::string makeZip(const std::vector<ZipMakerEntry>& entries) {
    using zip_maker::put16;
    using zip_maker::put32;
    std::string out, dir;
    for (const ZipMakerEntry& e : entries) {
        const std::string body = e.deflate ? zip_maker::deflateRaw(e.data) : e.data;
        const std::uint32_t crc =
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        const std::uint32_t size = e.statedSize ? *e.statedSize : static_cast<std::uint32_t>(e.data.size());
        const std::uint32_t method = e.deflate ? 8 : 0;
        const std::uint32_t at = static_cast<std::uint32_t>(out.size());
        // A name with bytes past ASCII is marked as UTF-8 (flag bit 11).
        std::uint32_t flags = 0;
        for (unsigned char ch : e.name)
            if (ch >= 0x80) flags = 0x800;
        // From "version needed" to the extra field's length, both headers alike.
        auto common = [&](std::string& to) {
            put16(to, 20);
            put16(to, flags);
            put16(to, method);
            put16(to, 0);
            put16(to, 0x21);  // 1980-01-01
            put32(to, crc);
            put32(to, static_cast<std::uint32_t>(body.size()));
            put32(to, size);
            put16(to, static_cast<std::uint32_t>(e.name.size()));
            put16(to, 0);
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += body;

        put32(dir, 0x02014b50);
        put16(dir, (3u << 8) | 20);  // made on Unix
        common(dir);
        put16(dir, 0);  // comment length, disk, internal attributes
        put16(dir, 0);
        put16(dir, 0);
        put32(dir, e.mode << 16);
        put32(dir, at);
        dir += e.name;
    }
    const std::uint32_t dirAt = static_cast<std::uint32_t>(out.size());
    out += dir;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(dir.size()));
    put32(out, dirAt);
    put16(out, 0);
    return out;
}

// Bytes that do not compress, the same every run.
inline std::string noiseBytes(std::size_t n, unsigned seed = 7) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint32_t v = gen();
        for (std::size_t k = 0; k < 4 && i + k < n; ++k) s[i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }
    return s;
}

// The archive's cases, shared by the reader's table and the downloads' table.
struct ZipCase {
    const char* kind;
    std::vector<ZipMakerEntry> entries;
};

// A mod's library and, beside it, what the case is about.
inline std::vector<ZipMakerEntry> withLibrary(std::vector<ZipMakerEntry> more) {
    std::vector<ZipMakerEntry> v{{"linux/", "", 040755, false, {}}, {"linux/mod.so", "library bytes", 0100755}};
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// "a/a/a/.../x", `depth` components in all.
inline std::string deepName(int depth) {
    std::string s;
    for (int i = 1; i < depth; ++i) s += "a/";
    return s + "x";
}
