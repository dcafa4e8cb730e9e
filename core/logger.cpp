/*
 * Appends lines to a file and echoes them to a console stream, both under one mutex so that lines
 * from several threads stay whole.
 */
#include "core/logger.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

Logger::Logger(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    filePath = ec ? path : whole.string();
    file.open(path, std::ios::out | std::ios::app);
}

Logger::~Logger() {
    if (file.is_open()) file.close();
}

Logger& Logger::getInstance() {
    // Built on the first call, so the working directory at that moment decides where the file
    // lies.
    static Logger instance("game.log");
    return instance;
}

namespace {
void writeLine(std::ofstream& file, std::FILE* echo, const std::string& line) {
    if (file.is_open()) {
        file << line << '\n';
        // Flushed line by line, so what was logged survives a crash of the process.
        file.flush();
    }
    std::fwrite(line.data(), 1, line.size(), echo);
    std::fputc('\n', echo);
    std::fflush(echo);
}
}  // namespace

void Logger::log(const std::string& line) {
    std::lock_guard<std::mutex> lk(mutex);
    writeLine(file, stdout, line);
}

void Logger::error(const std::string& line) {
    std::lock_guard<std::mutex> lk(mutex);
    writeLine(file, stderr, line);
}
