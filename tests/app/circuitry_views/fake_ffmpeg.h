#pragma once
// A stand-in `ffmpeg` first on PATH for one test: it notes its arguments
// (one a line) in <dir>/ffmpeg_args, optionally sleeps, and either writes
// its last argument (the output file) and exits 0 or exits with `status`.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct FakeFfmpeg {
    std::filesystem::path dir;
    std::string oldPath;
    FakeFfmpeg(const std::filesystem::path& where, int status, double sleepSeconds = 0.0) : dir(where / "fakebin") {
        std::filesystem::create_directories(dir);
        std::ofstream f(dir / "ffmpeg");
        f << "#!/bin/sh\n"
          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (dir / "ffmpeg_args").string() << "'; done\n"
          // How many frame files the input folder held when the encoder ran.
          << "for a in \"$@\"; do case \"$a\" in *frame_%04d.ppm) ls \"$(dirname \"$a\")\" | grep -c '^frame_.*\\.ppm$' > '"
          << (dir / "ffmpeg_frames").string() << "';; esac; done\n";
        if (sleepSeconds > 0.0) f << "sleep " << sleepSeconds << "\n";
        if (status == 0)
            f << "for a in \"$@\"; do last=\"$a\"; done\nprintf 'mp4' > \"$last\"\nexit 0\n";
        else
            f << "exit " << status << "\n";
        f.close();
        ::chmod((dir / "ffmpeg").c_str(), 0755);
        const char* p = std::getenv("PATH");
        oldPath = p ? p : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeFfmpeg() { setenv("PATH", oldPath.c_str(), 1); }
    bool ran() const { return std::filesystem::exists(dir / "ffmpeg_args"); }
    // Frame files present when it ran, -1 when it never ran.
    int framesSeen() const {
        std::ifstream f(dir / "ffmpeg_frames");
        int n = -1;
        f >> n;
        return n;
    }
    std::string args() const {
        std::ifstream f(dir / "ffmpeg_args");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
