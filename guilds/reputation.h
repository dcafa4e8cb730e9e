#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The standing of one player or NPC. The flags and the bounty come only from
// the file and go back into it unchanged.
struct ReputationEntry {
    int32_t score = 0;  // -1000 .. 1000
    bool thief = false;
    bool bounty = false;
    int32_t bountyCoins = 0;
};

inline constexpr int32_t REPUTATION_MIN = -1000;
inline constexpr int32_t REPUTATION_MAX = 1000;
// The file, inside the server folder.
inline constexpr const char* REPUTATION_FILE = "reputation.json";

// Scores of players and NPCs by name, kept in "saves/reputation.json". Only
// the game that holds the server files reads and writes the file. Main
// thread only.
class Reputation {
public:
    static Reputation& get();

    std::unordered_map<std::string, ReputationEntry> entries;

    // Creates the entry when absent, then moves its score by delta, held
    // within -1000 .. 1000.
    void addScore(const std::string& name, int delta);

    // Reads dir + "/reputation.json" into the entries (those the file does
    // not name stay). A missing file adds nothing; one that is too large or
    // not a JSON object adds nothing and says why on standard error.
    void load(const std::string& dir);
    // The same from the file's text; false when the text was refused whole.
    bool read(std::string_view text);

    // The file's text: one entry a line, in name order so that saved files
    // compare; every name is a JSON string, so no name can break the layout.
    std::string text() const;
    // Writes the file whole, through the server files' rules: false (and
    // nothing written) in a process that does not hold them.
    bool save(const std::string& dir) const;

private:
    Reputation() = default;
};

// The one instance, once Reputation::get has made it.
extern Reputation* g_rep;
