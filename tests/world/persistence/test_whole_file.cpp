// Writing a file whole or not at all: a write or a rename that fails leaves
// the old file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "world/persistence/temp_dir.h"
#include "world/whole_file.h"

namespace {

std::string contents(const std::string& path) {
    std::string out;
    EXPECT_TRUE(readWholeFile(path, 1 << 20, out));
    return out;
}

// While it lives, no file of this process may grow past `bytes`; a write
// beyond fails with EFBIG instead of stopping the process.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

}  // namespace

TEST(WholeFile, AFailedWriteOrRenameLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("w.vxl.player");
    ASSERT_TRUE(writeWholeFile(path, {"old contents"}).ok());

    struct Case {
        const char* what;
        std::string path;
        WholeFileResult::Stage stage;
    };
    const std::string blocked = dir.file("taken");  // a directory stands where the file would go
    std::filesystem::create_directories(blocked + "/inside");
    const Case cases[] = {
        {"the write fails", path, WholeFileResult::WriteFailed},
        {"the rename fails", blocked, WholeFileResult::RenameFailed},
    };
    // With or without the flush to disk, the failures leave the same.
    for (WholeFileSync sync : {WholeFileSync::ToDisk, WholeFileSync::RenameOnly})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::optional<FileSizeLimit> limit;
            if (c.stage == WholeFileResult::WriteFailed) limit.emplace(64);
            const WholeFileResult r = writeWholeFile(c.path, {std::string(4096, 'x')}, 0644, sync);
            limit.reset();
            EXPECT_EQ(r.stage, c.stage);
            EXPECT_FALSE(std::filesystem::exists(c.path + ".tmp"));
        }
    EXPECT_EQ(contents(path), "old contents");
    ASSERT_TRUE(writeWholeFile(path, {"new ", "contents"}, 0644, WholeFileSync::RenameOnly).ok());
    EXPECT_EQ(contents(path), "new contents");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
}

TEST(WholeFile, TheNewFileHasTheAskedPermissionsEvenOverAStaleTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("secret.json");
    ASSERT_TRUE(writeWholeFile(path, {"open"}).ok());
    // A crash left a readable temporary file: the secret must not take its bits.
    ASSERT_TRUE(writeWholeFile(path + ".tmp.src", {"stale"}).ok());
    std::filesystem::rename(path + ".tmp.src", path + ".tmp");
    std::filesystem::permissions(path + ".tmp", std::filesystem::perms(0666));
    ASSERT_TRUE(writeWholeFile(path, {"hash"}, 0600).ok());
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms(0600));
    EXPECT_EQ(contents(path), "hash");
}
