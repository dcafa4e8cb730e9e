/*
 * Replaces files through a temporary neighbour and reads them back under a size limit.
 * writeWholeFile writes, flushes, closes and renames in that order, so the path gets its new
 * content only after every earlier step succeeded. Its result carries the failed stage and the
 * system's message, which reportWholeFileFailure prints. Reading is separate and shares no state
 * with writing.
 */
#include "world/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// write may take only part of the data: if 4 of 10 bytes go out, the loop offers the other 6. An
// interrupted call is retried.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here changes nothing already done.
void syncDirectoryOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part; its directory is the current one.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

WholeFileResult writeWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces,
                               unsigned mode, WholeFileSync sync) {
    WholeFileResult r;
    r.tmpPath = path + ".tmp";
    // A temporary file left by a crash would keep its own permissions.
    ::unlink(r.tmpPath.c_str());
    int fd = ::open(r.tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        r.stage = WholeFileResult::OpenFailed;
        r.detail = std::strerror(errno);
        return r;
    }
    bool good = true;
    // After the first failure no later piece is written, so errno still belongs to that failure
    // below.
    for (std::string_view p : pieces) good = good && writeAll(fd, p);
    if (good && sync == WholeFileSync::ToDisk && ::fsync(fd) != 0) good = false;
    // Read before close, which may overwrite errno.
    if (!good) r.detail = std::strerror(errno);
    // close runs in every case and can itself report a write error; an earlier failure keeps its
    // own message.
    if (::close(fd) != 0 && good) {
        good = false;
        r.detail = std::strerror(errno);
    }
    // A half-written or unplaceable temporary file is of no use to anyone:
    // it goes, and the file at the path stays as it was.
    if (!good) {
        r.stage = WholeFileResult::WriteFailed;
        ::unlink(r.tmpPath.c_str());
        return r;
    }
    std::error_code ec;
    // The temporary file sits in the same directory, so the rename replaces the old file in one
    // step.
    std::filesystem::rename(r.tmpPath, path, ec);
    if (ec) {
        r.stage = WholeFileResult::RenameFailed;
        r.detail = ec.message();
        ::unlink(r.tmpPath.c_str());
        return r;
    }
    if (sync == WholeFileSync::ToDisk) syncDirectoryOf(path);
    return r;
}

bool reportWholeFileFailure(const char* tag, const std::string& path, const WholeFileResult& r) {
    const char* what = r.stage == WholeFileResult::OpenFailed    ? "cannot open "
                       : r.stage == WholeFileResult::WriteFailed ? "write error on "
                                                                 : "rename failed for ";
    // A failed rename names the destination, the other stages the temporary file.
    std::fprintf(stderr, "%s %s%s: %s\n", tag, what,
                 r.stage == WholeFileResult::RenameFailed ? path.c_str() : r.tmpPath.c_str(), r.detail.c_str());
    return false;
}

bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Only a regular file has a size that can be relied on for the buffer below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // A file of exactly maxBytes is still accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        if (tooLarge) *tooLarge = true;
        ::close(fd);
        return false;
    }
    // The size is fixed here; bytes appended to the file later are not read.
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank while being read is read as far as it went.
    out.resize(got);
    return true;
}
