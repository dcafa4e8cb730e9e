#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "guilds/permissions.h"

// One typed line split for the commands: words at runs of blanks, the
// command word lower-cased with one leading '/' dropped.
struct CommandLine {
    std::string line;  // as echoed (control characters shown as '?')
    std::vector<std::string> words;
    std::string command;
    bool privileged = false;
    // Who typed it: the local player (the server when this game hosts or plays
    // alone), or a joined player whose line the host runs (remote).
    AdminActor actor;
    bool remote = false;
    // A remote actor's last reported eye; the local player's camera otherwise.
    std::optional<glm::vec3> actorEye;

    size_t count() const { return words.size(); }
    // Word k as typed; empty beyond the last.
    const std::string& word(size_t k) const;
    // Words k, k+1, ... joined with single blanks; empty when there are fewer.
    std::string rest(size_t k) const;
};

CommandLine splitCommandLine(const std::string& typed, bool privileged);

std::string lowerAscii(std::string s);
// A finite number written whole ("12", "-3.5", "1e3"); nothing for any other text.
std::optional<double> parseNumber(const std::string& s);
// A whole number with an optional sign; beyond the range of long long it
// saturates. Nothing for any other text.
std::optional<long long> parseInteger(const std::string& s);

// printf-style formatting into one history line.
std::string formatLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void answerf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

extern const char* const NOT_AVAILABLE;   // "Not available yet."
extern const char* const DENIED;          // moderator commands
extern const char* const DENIED_SHORT;    // administrator commands
extern const char* const UNKNOWN_POSITION;  // a remote "tphere" without a usable report
