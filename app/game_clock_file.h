#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The game's own clock, kept in the file the environment variable
// DM_CLOCK_FILE names: the end-to-end harness times held keys and walks by
// it. Counting the pictures it sees instead runs long whenever the game draws
// faster than the harness looks, as frames drawn between two looks count as
// one. Players never set the variable; unset or empty, nothing is written.
//
// The file, CLOCK_FILE_SIZE bytes, little-endian: the magic "DMCK", a u32
// version (CLOCK_FILE_VERSION), an f64 of the seconds of game time stepped
// (the sum of the frames' dt, each at most MAX_FRAME_STEP, as the world
// advanced) and a u64 of the frames stepped. Written whole at the first frame
// and then at most every CLOCK_FILE_PERIOD of wall time; the rename alone
// keeps a reader from ever seeing a part, and no flush to disk holds up the
// frame.
constexpr char CLOCK_FILE_MAGIC[4] = {'D', 'M', 'C', 'K'};
constexpr std::uint32_t CLOCK_FILE_VERSION = 1;
constexpr std::size_t CLOCK_FILE_SIZE = 24;
constexpr double CLOCK_FILE_PERIOD = 0.025;  // seconds of wall time

// The file's bytes for a clock at `seconds` of game time after `frames` frames.
std::string encodeClockFile(double seconds, std::uint64_t frames);

class GameClockFile {
public:
    // Off with a null or empty path.
    explicit GameClockFile(const char* path);
    bool enabled() const { return !path_.empty(); }
    // One frame stepped by `dt` seconds of game time, at wall time `now`
    // (seconds); writes the file when due. A write that fails is told on
    // standard error the first time only; the game goes on and later writes
    // try again.
    void frameStepped(float dt, double now);
    double seconds() const { return seconds_; }
    std::uint64_t frames() const { return frames_; }

private:
    std::string path_;
    double seconds_ = 0.0;
    std::uint64_t frames_ = 0;
    double lastWrite_ = 0.0;
    bool written_ = false;  // a write was tried: the period runs from it
    bool reported_ = false;
};

// The frame's call: DM_CLOCK_FILE is read at the first frame.
void tickGameClockFile(float dt, double now);
// Forgets the clock so the next frame reads DM_CLOCK_FILE afresh and starts
// at zero (tests).
void resetGameClockFile();
