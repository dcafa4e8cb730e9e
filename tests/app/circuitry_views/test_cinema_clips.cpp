// The clip files of a camera-drone flight: frame files, the one writer
// thread of a flight, the encoder run without a shell, its manifest, and the
// wait for the workers at shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "circuitry/cinema_clips.h"
#include "core/pending_callbacks.h"
#include "fake_ffmpeg.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// A w x h read-back whose bottom row (GL's first) is all 1s and top row all 2s.
std::vector<uint8_t> rowsMarked(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3, 0);
    for (int x = 0; x < w * 3; ++x) {
        p[x] = 1;
        p[static_cast<size_t>(h - 1) * w * 3 + x] = 2;
    }
    return p;
}

std::string framePath(const fs::path& folder, int i) {
    char n[32];
    std::snprintf(n, sizeof n, "frame_%04d.ppm", i);
    return (folder / n).string();
}

void writeFrames(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> p = rowsMarked(64, 36);
        ASSERT_TRUE(writeClipFrame(p, framePath(folder, i), 64, 36));
    }
}

}  // namespace

// The wait under test returns as soon as the workers are done; its bound is
// only how long a loaded machine may take (the game's own 1.5 s is no test of it).
constexpr std::chrono::seconds WORKERS_BOUND{60};

TEST(CinemaClips, FrameFileIsTopRowFirstWithTightRows) {
    TempHome home("clipframe_");
    struct Case {
        int w, h;
    } cases[] = {{1280, 720}, {1366, 4}, {3, 3}};
    for (const Case& c : cases) {
        std::vector<uint8_t> p = rowsMarked(c.w, c.h);
        const std::string path = (home.root / "f.ppm").string();
        ASSERT_TRUE(writeClipFrame(p, path, c.w, c.h));
        const std::string data = readFile(path);
        const std::string header = "P6\n" + std::to_string(c.w) + " " + std::to_string(c.h) + "\n255\n";
        ASSERT_EQ(data.substr(0, header.size()), header);
        const size_t row = static_cast<size_t>(c.w) * 3;  // 4098 bytes for 1366 pixels
        ASSERT_EQ(data.size(), header.size() + row * c.h) << c.w;
        EXPECT_EQ(static_cast<uint8_t>(data[header.size()]), 2) << "the top row comes first";
        EXPECT_EQ(static_cast<uint8_t>(data[header.size() + row - 1]), 2);
        EXPECT_EQ(static_cast<uint8_t>(data.back()), 1) << "the bottom row comes last";
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    std::vector<uint8_t> wrong(10);
    EXPECT_FALSE(writeClipFrame(wrong, (home.root / "bad.ppm").string(), 4, 4));
    EXPECT_FALSE(fs::exists(home.root / "bad.ppm"));
}

TEST(CinemaClips, OneWriterWritesEveryQueuedFrameBeforeItEnds) {
    TempHome home("clipwriter_");
    auto w = ClipFrameWriter::start();
    for (int i = 0; i < 12; ++i) w->push(rowsMarked(32, 8), framePath(home.root, i), 32, 8);
    w->close();
    w->push(rowsMarked(32, 8), framePath(home.root, 12), 32, 8);  // after closing: dropped
    w->waitDone();
    EXPECT_EQ(w->written(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(fs::exists(framePath(home.root, i))) << i;
    EXPECT_FALSE(fs::exists(framePath(home.root, 12)));
    EXPECT_TRUE(waitForDetachedWorkers(WORKERS_BOUND));
}

TEST(CinemaClips, RealEncoderMakesTheVideoAndRemovesTheFrames) {
    TempHome home("clipreal_");
    ASSERT_EQ(std::system("command -v ffmpeg >/dev/null 2>&1"), 0)
        << "ffmpeg is not installed (scripts/install_deps.sh --test installs it)";
    const fs::path folder = home.root / "clip";
    writeFrames(folder, 3);
    const ClipEncodeResult r = encodeCinemaClipToMp4(folder.string(), 3);
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.ok);
    EXPECT_GT(fs::file_size(folder / "output.mp4"), 0u);
    EXPECT_EQ(readFile(folder / "manifest.txt"), "fps=10\nframes=3\nmp4=output.mp4\n");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fs::exists(framePath(folder, i))) << i;
    EXPECT_FALSE(fs::exists(folder / "output.part.mp4"));
}

TEST(CinemaClips, FailedEncodeKeepsTheFramesAndSaysSo) {
    TempHome home("clipfail_");
    FakeFfmpeg fake(home.root, 1);
    const fs::path folder = home.root / "clip";
    writeFrames(folder, 2);
    const ClipEncodeResult r = encodeCinemaClipToMp4(folder.string(), 2);
    EXPECT_TRUE(fake.ran());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readFile(folder / "manifest.txt"), "fps=10\nframes=2\nmp4=(encode failed)\n");
    EXPECT_FALSE(fs::exists(folder / "output.mp4"));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(fs::exists(framePath(folder, i))) << i;
    // The video plays at the speed it was flown.
    EXPECT_NE(fake.args().find("-framerate\n10\n"), std::string::npos) << fake.args();
}

TEST(CinemaClips, NoFramesNoEncoderNoFiles) {
    TempHome home("clipnone_");
    FakeFfmpeg fake(home.root, 0);
    const fs::path folder = home.root / "clip";
    fs::create_directories(folder);
    const ClipEncodeResult r = encodeCinemaClipToMp4(folder.string(), 0);
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(fake.ran());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(CinemaClips, ShellWordsInTheFolderAreJustCharacters) {
    TempHome home("clipshell_");
    FakeFfmpeg fake(home.root, 0);
    // A folder whose name would run a command if a shell ever read it.
    const fs::path folder = home.root / "$(touch pwned)\" ; touch pwned2 ; \"";
    writeFrames(folder, 1);
    const ClipEncodeResult r = encodeCinemaClipToMp4(folder.string(), 1);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(fs::exists(home.root / "pwned"));
    EXPECT_FALSE(fs::exists(home.root / "pwned2"));
    EXPECT_TRUE(fs::exists(folder / "output.mp4"));
}

// A short flight ends: its frames are queued, landing starts the encoder, and
// the shutdown's wait finds every worker done before the program goes on.
TEST(CinemaClips, ShutdownWaitsForTheWriterAndTheEncoder) {
    TempHome home("clipexit_");
    FakeFfmpeg fake(home.root, 0, 0.4);
    const fs::path folder = home.root / "clip";
    fs::create_directories(folder);
    auto w = ClipFrameWriter::start();
    for (int i = 0; i < 4; ++i) w->push(rowsMarked(64, 36), framePath(folder, i), 64, 36);
    std::atomic<bool> told{false};
    ClipEncodeResult seen;
    startClipEncoder(w, folder.string(), 4, [&](const ClipEncodeResult& r) {
        seen = r;
        told = true;
    });
    w.reset();
    EXPECT_TRUE(waitForDetachedWorkers(WORKERS_BOUND));
    EXPECT_EQ(liveDetachedWorkers(), 0);
    ASSERT_TRUE(told.load());
    EXPECT_TRUE(seen.ok);
    EXPECT_EQ(fake.framesSeen(), 4) << "the encoder ran before the writer had finished";
    EXPECT_EQ(readFile(folder / "manifest.txt"), "fps=10\nframes=4\nmp4=output.mp4\n");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(fs::exists(framePath(folder, i))) << i;
}

// Quitting while a clip encodes: the encode is ended at once instead of
// being cut off by the process's end, its half-written video is removed,
// the frames stay for the player, and no encode starts after it.
TEST(CinemaClips, QuittingEndsARunningEncodeAndLeavesNoTemporaryFile) {
    TempHome home("clipquit_");
    // An encoder that has begun its output and would take half a minute more.
    const fs::path bin = home.root / "slowbin";
    fs::create_directories(bin);
    {
        std::ofstream f(bin / "ffmpeg");
        f << "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\nprintf part > \"$last\"\nexec sleep 30\n";
    }
    ::chmod((bin / "ffmpeg").c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    const fs::path folder = home.root / "clip";
    writeFrames(folder, 3);
    std::atomic<bool> told{false};
    std::atomic<bool> ok{true};
    startClipEncoder(nullptr, folder.string(), 3, [&](const ClipEncodeResult& r) {
        ok = r.ok;
        told = true;
    });
    const auto until = std::chrono::steady_clock::now() + WORKERS_BOUND;
    while (!fs::exists(folder / "output.part.mp4") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(folder / "output.part.mp4")) << "the encoder never began";

    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(stopClipEncoders(WORKERS_BOUND));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20)) << "it waited the encode out";
    EXPECT_TRUE(told.load());
    EXPECT_FALSE(ok.load());
    EXPECT_FALSE(fs::exists(folder / "output.part.mp4"));
    EXPECT_FALSE(fs::exists(folder / "output.mp4"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(framePath(folder, i))) << i;
    EXPECT_EQ(readFile(folder / "manifest.txt"), "fps=10\nframes=3\nmp4=(encode failed)\n");

    // A flight landing after that starts no encoder.
    const fs::path late = home.root / "late";
    writeFrames(late, 2);
    startClipEncoder(nullptr, late.string(), 2, nullptr);
    EXPECT_TRUE(stopClipEncoders(WORKERS_BOUND));
    EXPECT_FALSE(fs::exists(late / "output.part.mp4"));
    EXPECT_TRUE(fs::exists(framePath(late, 1)));
    allowClipEncoders();
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(waitForDetachedWorkers(WORKERS_BOUND));
}
