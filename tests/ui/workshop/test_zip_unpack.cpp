// The mod archive reader: hostile archives made by hand are refused with
// their reason, and what was written before a refusal stays under the caps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_home.h"
#include "ui/workshop/zip_unpack.h"
#include "zip_maker.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kPiece = 64u << 10;  // one read of the reader

UnpackLimits smallLimits() {
    UnpackLimits l;
    l.unpackedBytes = 1u << 20;
    l.fileBytes = 512u << 10;
    l.ratio = 100;
    l.entries = 64;
    l.depth = 8;
    return l;
}

// The bytes of every file under `root`, and whether anything there is not a
// plain file or folder.
std::uint64_t treeBytes(const fs::path& root, bool& odd) {
    std::uint64_t n = 0;
    odd = false;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const fs::file_status st = e.symlink_status();
        if (fs::is_regular_file(st))
            n += e.file_size();
        else if (!fs::is_directory(st))
            odd = true;
    }
    return n;
}

std::string unpackedText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<ZipMakerEntry> manyFiles(int n) {
    std::vector<ZipMakerEntry> v;
    for (int i = 0; i < n; ++i) v.push_back({"linux/f" + std::to_string(i), "0123456789"});
    return v;
}

}  // namespace

TEST(ZipUnpack, HostileArchivesAreRefusedUnderTheCaps) {
    struct Case {
        const char* what;
        std::string archive;
        UnpackResult result;
        const char* reason;
        std::uint64_t fileBytes = 0;  // not 0: this cap on one file instead of the table's
        bool stoppedAtCap = false;    // written up to a cap (the library gave more than stated)
    };
    const std::string zeros(8u << 20, '\0');
    const std::string noise = noiseBytes(2u << 20);
    std::vector<ZipMakerEntry> spread;  // each file under every cap, found out at its end
    for (int i = 0; i < 4; ++i)
        spread.push_back({"linux/part" + std::to_string(i), noiseBytes(400u << 10, i), 0100644, true, 400});
    const Case cases[] = {
        {"stated sizes 1,000:1, zeros (the ratio to the archive)",
         makeZip(withLibrary({{"linux/big.bin", zeros, 0100644, true, 8u << 10}})), UnpackResult::TooLarge,
         "too large", 0, true},
        {"stated sizes 1,000:1, one file (the file cap)",
         makeZip(withLibrary({{"linux/big.bin", noise, 0100644, true, 2u << 10}})), UnpackResult::TooLarge,
         "too large", 0, true},
        {"stated sizes 1,000:1, one file (the cap in all)",
         makeZip(withLibrary({{"linux/big.bin", noise, 0100644, true, 2u << 10}})), UnpackResult::TooLarge,
         "too large", 4u << 20, true},
        {"stated sizes 1,000:1, files under every cap", makeZip(withLibrary(spread)), UnpackResult::TooLarge,
         "too large"},
        {"stated honestly, too large", makeZip(withLibrary({{"linux/big.bin", noise.substr(0, 600u << 10)}})),
         UnpackResult::TooLarge, "too large"},
        {"many small files", makeZip(withLibrary(manyFiles(200))), UnpackResult::TooLarge, "too large"},
        {"deep path", makeZip(withLibrary({{deepName(40), "deep"}})), UnpackResult::UnsafePath, "unsafe path"},
        {"absolute path", makeZip(withLibrary({{"/abs/x", "escaped"}})), UnpackResult::UnsafePath, "unsafe path"},
        {"..", makeZip(withLibrary({{"../x", "escaped"}})), UnpackResult::UnsafePath, "unsafe path"},
        {".. inside", makeZip(withLibrary({{"linux/../../x", "escaped"}})), UnpackResult::UnsafePath,
         "unsafe path"},
        {"backslashes", makeZip(withLibrary({{"linux\\..\\..\\x", "escaped"}})), UnpackResult::UnsafePath,
         "unsafe path"},
        {"symlink", makeZip(withLibrary({{"linux/link.so", "/etc/passwd", 0120777, false}})), UnpackResult::Link,
         "link"},
        {"symlink folder, then a file through it",
         makeZip(withLibrary({{"linux/up", "..", 0120777, false}, {"linux/up/x", "escaped"}})), UnpackResult::Link,
         "link"},
        // The library reads any other type as a plain file; nothing special is made.
        {"a pipe", makeZip(withLibrary({{"linux/fifo", "", 010644, false}})), UnpackResult::Unpacked, ""},
        {"not a zip", "<html>404 not found</html>", UnpackResult::NotZip, ""},
        {"cut short", makeZip(withLibrary({})).substr(0, 60), UnpackResult::NotZip, ""},
    };
    TempHome scratch{"dm_unzip_"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnpackLimits limits = smallLimits();
        if (c.fileBytes) limits.fileBytes = c.fileBytes;
        const fs::path into = scratch.root / "into";
        fs::remove_all(into);
        fs::create_directories(into);
        const UnpackOutcome got = unpackZip(c.archive, into, limits);
        EXPECT_EQ(got.result, c.result);
        EXPECT_STREQ(unpackRefusalText(got.result), c.reason);
        // What reached the disk before the refusal: counted right, and under
        // the cap that applies to this archive (one read's piece of slack).
        bool odd = false;
        const std::uint64_t onDisk = treeBytes(into, odd);
        EXPECT_FALSE(odd) << "a link or other special file was made";
        EXPECT_EQ(onDisk, got.written);
        const std::uint64_t cap = std::min<std::uint64_t>(limits.unpackedBytes, limits.ratio * c.archive.size());
        EXPECT_LE(onDisk, cap + kPiece);
        EXPECT_LE(onDisk, limits.unpackedBytes);
        if (c.stoppedAtCap) {
            EXPECT_GT(onDisk + kPiece, std::min(cap, limits.fileBytes));
        }
        // Nothing beside the folder it was given.
        std::size_t beside = 0;
        for (const auto& e : fs::directory_iterator(scratch.root)) beside += e.path() != into;
        EXPECT_EQ(beside, 0u);
    }
    EXPECT_FALSE(fs::exists("/abs/x"));
}

TEST(ZipUnpack, AGoodArchiveUnpacksWhole) {
    TempHome scratch{"dm_unzip_"};
    const fs::path into = scratch.root / "into";
    fs::create_directories(into);
    const std::string big = noiseBytes(300u << 10);
    const std::string archive = makeZip(withLibrary({{"linux/data/", "", 040755, false},
                                                     {"linux/data/notes.txt", "hello"},
                                                     {"linux/data/caf\xc3\xa9 \xe2\x80\x94 menu.txt", "accents"},
                                                     {"linux/data/stored.bin", big, 0100644, false},
                                                     {"readme.txt", std::string(1000, 'r')}}));
    const UnpackOutcome got = unpackZip(archive, into, smallLimits());
    ASSERT_EQ(got.result, UnpackResult::Unpacked) << got.entry;
    EXPECT_EQ(unpackedText(into / "linux/mod.so"), "library bytes");
    EXPECT_EQ(unpackedText(into / "linux/data/notes.txt"), "hello");
    // An accented name arrives as its UTF-8 bytes, whatever the locale.
    EXPECT_EQ(unpackedText(into / "linux/data/caf\xc3\xa9 \xe2\x80\x94 menu.txt"), "accents");
    EXPECT_EQ(unpackedText(into / "linux/data/stored.bin"), big);
    EXPECT_EQ(unpackedText(into / "readme.txt"), std::string(1000, 'r'));
    EXPECT_EQ(got.written, 13u + 5u + 7u + big.size() + 1000u);
    // The executable bit of the library survives; nothing more than that.
    const fs::perms p = fs::status(into / "linux/mod.so").permissions();
    EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(p & (fs::perms::set_uid | fs::perms::set_gid), fs::perms::none);
    EXPECT_EQ(fs::status(into / "readme.txt").permissions() & fs::perms::owner_exec, fs::perms::none);
}
