// What the game clock file costs the frame while a test run has it on:
// one write (rename only, as the game does it, beside a write flushed to
// disk for scale) and the mean per frame at 60 frames a second, where every
// other frame or so is due. Off, the frame pays one test of an empty path.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_clock_file.h"
#include "world/whole_file.h"

namespace {

struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        char tmpl[] = "/tmp/dm_bench_clock_XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Arg 0: rename only (the clock file's way); 1: flushed to disk as saves are.
void BM_ClockFileWrite(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = (dir.path / "clock").string();
    const WholeFileSync sync = state.range(0) ? WholeFileSync::ToDisk : WholeFileSync::RenameOnly;
    double seconds = 0.0;
    for (auto _ : state) {
        seconds += 0.016;
        const WholeFileResult r = writeWholeFile(path, {encodeClockFile(seconds, 1)}, 0644, sync);
        if (!r.ok()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_ClockFileWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0: off (no DM_CLOCK_FILE); 1: on, frames 1/60 s of wall time apart.
void BM_ClockFileFrame(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = (dir.path / "clock").string();
    GameClockFile clock(state.range(0) ? path.c_str() : nullptr);
    double now = 0.0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        clock.frameStepped(1.0f / 60.0f, now);
    }
    benchmark::DoNotOptimize(clock.frames());
}
BENCHMARK(BM_ClockFileFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
