#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Writing a file whole or not at all: the bytes go to path + ".tmp", are
// flushed to disk, and only then is the temporary file renamed over the path.
// Whatever fails, the previous file at the path is left as it was and the
// temporary file is removed.
struct WholeFileResult {
    enum Stage { Ok, OpenFailed, WriteFailed, RenameFailed };
    Stage stage = Ok;
    std::string tmpPath;
    std::string detail;  // the system's message for the failure
    bool ok() const { return stage == Ok; }
};

// Whether the bytes and the rename are flushed to disk before the write
// returns. RenameOnly still gives readers the old file or the new one, never
// a part, but a power cut may lose the last write: for a file only read by
// another process while the game runs, rewritten many times a second, where
// a flush would cost milliseconds of the frame each time.
enum class WholeFileSync { ToDisk, RenameOnly };

// `mode`: the permission bits the new file is created with (before the umask);
// a file with a secret in it is made 0600 from its first byte.
WholeFileResult writeWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces,
                               unsigned mode = 0644, WholeFileSync sync = WholeFileSync::ToDisk);

// Prints a failed write to standard error as "<tag> cannot open / write error
// on / rename failed for <file>: <reason>"; false, so a writer can return it.
bool reportWholeFileFailure(const char* tag, const std::string& path, const WholeFileResult& r);

// Reads a whole file of at most maxBytes; false when it cannot be opened or read,
// or is larger (tooLarge is set then).
bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool* tooLarge = nullptr);
