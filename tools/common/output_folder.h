#pragma once
#include <cstdio>
#include <filesystem>
#include <system_error>

// The painting tools' one argument: the folder they write into, created when
// missing. Returns -1 when `dir` is ready; otherwise the exit code (2 for a
// wrong argument count, 1 for a folder that cannot be made) after a message on
// standard error.
inline int prepareOutputFolder(int argc, char** argv, std::filesystem::path& dir) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    return -1;
}
