/*
 * Adds up stepped game time and frames and writes both to a small file at a limited pace. Each
 * tick goes to one clock object, made on the first call from the environment variable. Without a
 * path that object still exists but returns before counting, so the variable is not read again
 * until a reset.
 */
#include "app/game_clock_file.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "world/whole_file.h"

namespace {
// Shifting fixes the byte order whatever the machine's own is: 1 in four bytes becomes 01 00 00
// 00.
void putLittleEndian(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::unique_ptr<GameClockFile> s_clock;  // made at the first frame
}  // namespace

std::string encodeClockFile(double seconds, std::uint64_t frames) {
    // The length is passed because the magic has no terminating zero. The parts add up to 4 + 4 +
    // 8 + 8 = 24 bytes, CLOCK_FILE_SIZE.
    std::string out(CLOCK_FILE_MAGIC, sizeof CLOCK_FILE_MAGIC);
    putLittleEndian(out, CLOCK_FILE_VERSION, 4);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    putLittleEndian(out, bits, 8);
    putLittleEndian(out, frames, 8);
    return out;
}

GameClockFile::GameClockFile(const char* path) : path_(path ? path : "") {}

void GameClockFile::frameStepped(float dt, double now) {
    if (!enabled()) return;
    seconds_ += dt;
    ++frames_;
    // Skipped frames are already counted above. After a write at 10.000, a frame at 10.016 waits
    // and one at 10.033 writes. A clock that runs backwards writes at once instead of waiting to
    // catch up.
    if (written_ && now - lastWrite_ < CLOCK_FILE_PERIOD && now >= lastWrite_) return;
    // Set before the write, so a failing path is also tried only once a period.
    written_ = true;
    lastWrite_ = now;
    const std::string bytes = encodeClockFile(seconds_, frames_);
    const WholeFileResult r = writeWholeFile(path_, {bytes}, 0644, WholeFileSync::RenameOnly);
    if (!r.ok() && !reported_) {
        reported_ = true;
        reportWholeFileFailure("Game clock (DM_CLOCK_FILE):", path_, r);
    }
}

void tickGameClockFile(float dt, double now) {
    if (!s_clock) s_clock = std::make_unique<GameClockFile>(std::getenv("DM_CLOCK_FILE"));
    s_clock->frameStepped(dt, now);
}

void resetGameClockFile() { s_clock.reset(); }
