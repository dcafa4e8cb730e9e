#pragma once
#include <fstream>
#include <mutex>
#include <string>

// The game's plain-text log: "game.log" in the working directory, opened for
// appending on first use, each line also echoed to standard output. When the
// file cannot be opened the game goes on and lines reach standard output only.
// Any thread may log; whole lines never interleave. It holds what a player or
// a bug report needs, once each: a world entered, loaded, saved or joined,
// and what went wrong; no step-by-step traces.
class Logger {
public:
    static Logger& getInstance();
    void log(const std::string& line);
    // A failure: the line goes to the file and to standard error.
    void error(const std::string& line);
    bool fileOpen() const { return file.is_open(); }
    // Where the file was opened, made absolute then: the working directory
    // may change later, the file does not follow it.
    const std::string& path() const { return filePath; }

    // A logger on another path (tests; the game uses getInstance).
    explicit Logger(const std::string& path);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    std::string filePath;
    std::ofstream file;
    std::mutex mutex;
};
