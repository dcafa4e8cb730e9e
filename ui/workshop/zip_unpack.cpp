#include "ui/workshop/zip_unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "ui/workshop/zip_listing.h"

namespace fs = std::filesystem;

namespace {

// The piece read from the archive and written at a time.
constexpr std::size_t kUnpackPiece = 64u << 10;
// No mod needs a longer name; a longer one is a path built to trouble the disk.
constexpr std::size_t kUnpackNameBytes = 1024;

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};

// The library turns each name into the locale's character set, and the game
// runs in the "C" locale, where an accented UTF-8 name cannot be turned into
// anything. For the time of one unpacking this thread alone reads UTF-8;
// the process's locale and the other threads are left as they are.
struct Utf8ThreadLocale {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    locale_t before = utf8 ? uselocale(utf8) : static_cast<locale_t>(nullptr);
    Utf8ThreadLocale() = default;
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;
    ~Utf8ThreadLocale() {
        if (!utf8) return;
        uselocale(before);
        freelocale(utf8);
    }
};

// A name that may be unpacked: safe as a zip name, not too long and not
// deeper than the cap.
bool unpackNameAcceptable(const std::string& name, std::size_t depth) {
    if (!zipEntryNameSafe(name) || name.size() > kUnpackNameBytes) return false;
    std::size_t parts = 0;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (slash > start && !(slash - start == 1 && name[start] == '.')) ++parts;
        start = slash + 1;
    }
    return parts > 0 && parts <= depth;
}

// The cap on all files together: the fixed one, or the ratio to the
// archive's own size when that is smaller.
std::uint64_t unpackTotalCap(std::uint64_t archiveBytes, const UnpackLimits& limits) {
    if (limits.ratio != 0 && archiveBytes <= limits.unpackedBytes / limits.ratio)
        return archiveBytes * limits.ratio;
    return limits.unpackedBytes;
}

bool unpackWriteAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

UnpackOutcome unpackRefused(UnpackResult r, std::string entry, std::uint64_t written) {
    UnpackOutcome o;
    o.result = r;
    o.entry = std::move(entry);
    o.written = written;
    return o;
}

}  // namespace

const char* unpackRefusalText(UnpackResult r) {
    switch (r) {
        case UnpackResult::TooLarge:
            return "too large";
        case UnpackResult::UnsafePath:
            return "unsafe path";
        case UnpackResult::Link:
            return "link";
        default:
            return "";
    }
}

UnpackOutcome unpackZip(const std::string& bytes, const fs::path& into, const UnpackLimits& limits) {
    const std::uint64_t cap = unpackTotalCap(bytes.size(), limits);

    // First what the archive says of itself, judged before anything is written.
    std::vector<ZipEntryInfo> listing;
    if (!readZipListing(bytes, listing)) return unpackRefused(UnpackResult::NotZip, "", 0);
    if (listing.size() > limits.entries)
        return unpackRefused(UnpackResult::TooLarge, std::to_string(listing.size()) + " entries", 0);
    std::uint64_t stated = 0;
    for (const ZipEntryInfo& e : listing) {
        stated += e.size;
        if (e.symlink) return unpackRefused(UnpackResult::Link, e.name, 0);
        if (!unpackNameAcceptable(e.name, limits.depth)) return unpackRefused(UnpackResult::UnsafePath, e.name, 0);
        if (e.size > limits.fileBytes || stated > cap) return unpackRefused(UnpackResult::TooLarge, e.name, 0);
    }

    // Then what it holds, as the library reads it: the same checks on each
    // entry met, and the real bytes counted.
    const Utf8ThreadLocale names;
    std::unique_ptr<archive, ArchiveFree> a(archive_read_new());
    if (!a || archive_read_support_format_zip(a.get()) != ARCHIVE_OK ||
        archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return unpackRefused(UnpackResult::NotZip, "", 0);
    std::vector<char> piece(kUnpackPiece);
    std::uint64_t total = 0;
    std::size_t entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK) return unpackRefused(UnpackResult::NotZip, "", total);
        const char* raw = archive_entry_pathname(entry);
        const std::string name = raw ? raw : "";
        if (++entries > limits.entries) return unpackRefused(UnpackResult::TooLarge, name, total);
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFLNK || archive_entry_symlink(entry) || archive_entry_hardlink(entry))
            return unpackRefused(UnpackResult::Link, name, total);
        if (!unpackNameAcceptable(name, limits.depth) || (type != AE_IFREG && type != AE_IFDIR))
            return unpackRefused(UnpackResult::UnsafePath, name, total);

        const fs::path dest = into / name;
        std::error_code ec;
        if (type == AE_IFDIR) {
            fs::create_directories(dest, ec);
            if (ec) return unpackRefused(UnpackResult::WriteFailed, name, total);
            continue;
        }
        fs::create_directories(dest.parent_path(), ec);
        if (ec) return unpackRefused(UnpackResult::WriteFailed, name, total);
        // Never through a link, never set-id: the executable bits alone survive.
        const mode_t mode = (archive_entry_perm(entry) & 0111) ? 0755 : 0644;
        const int fd = open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) return unpackRefused(UnpackResult::WriteFailed, name, total);
        std::uint64_t fileBytes = 0;
        UnpackResult failure = UnpackResult::Unpacked;
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), piece.data(), piece.size());
            if (n == 0) break;
            if (n < 0) {
                // An entry that gave more than it stated was found out at its
                // end: a size lie, whatever the caps let through before.
                const bool overran = archive_entry_size_is_set(entry) &&
                                     fileBytes > static_cast<std::uint64_t>(archive_entry_size(entry));
                failure = overran ? UnpackResult::TooLarge : UnpackResult::NotZip;
                break;
            }
            const std::uint64_t more = static_cast<std::uint64_t>(n);
            if (fileBytes + more > limits.fileBytes || total + more > cap) {
                failure = UnpackResult::TooLarge;
                break;
            }
            if (!unpackWriteAll(fd, piece.data(), static_cast<std::size_t>(n))) {
                failure = UnpackResult::WriteFailed;
                break;
            }
            fileBytes += more;
            total += more;
        }
        if (close(fd) != 0 && failure == UnpackResult::Unpacked) failure = UnpackResult::WriteFailed;
        if (failure != UnpackResult::Unpacked) return unpackRefused(failure, name, total);
    }
    UnpackOutcome done;
    done.result = UnpackResult::Unpacked;
    done.written = total;
    return done;
}
