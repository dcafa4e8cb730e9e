#include "core/logger.h"

#include <cstdio>

Logger::Logger(const std::string& path) { file.open(path, std::ios::out | std::ios::app); }

Logger::~Logger() {
    if (file.is_open()) file.close();
}

Logger& Logger::getInstance() {
    static Logger instance("game.log");
    return instance;
}

void Logger::log(const std::string& line) {
    std::lock_guard<std::mutex> lk(mutex);
    if (file.is_open()) {
        file << line << '\n';
        file.flush();
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
