// A computer's flat set of named text files: ls, cat, write and rm.
#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/terminal_limits.h"

// Each command works directly on computer.files, a hash map keyed by file name, and returns the
// text to show; a refusal starts with "ERROR:" and leaves the files as they were. The listing
// follows the map's order, which is neither alphabetical nor by age.
std::string Circuitry::cmdList(ComputerData& computer) {
    if (computer.files.empty()) return "No files. Use 'write <filename> <content>' to create one.";
    std::string out = "=== Files (" + std::to_string(computer.files.size()) + ") ===\n";
    for (const auto& [name, f] : computer.files)
        out += "  " + name + "  (" + std::to_string(f.content.size()) + " bytes)\n";
    return out;
}

std::string Circuitry::cmdCat(ComputerData& computer, const std::string& name) {
    auto it = computer.files.find(name);
    if (it == computer.files.end()) return "ERROR: File not found: " + name;
    return "=== " + name + " ===\n" + it->second.content + "\n===================";
}

std::string Circuitry::cmdWrite(ComputerData& computer, const std::string& name, const std::string& content) {
    using namespace terminal_limits;
    // Checked before the lookup, so it binds new files and overwrites alike; content of exactly
    // MAX_FILE_BYTES passes.
    if (content.size() > terminal_limits::MAX_FILE_BYTES) return "ERROR: File too large";
    // The name is a line of its own wherever the computer's files travel.
    if (!fitsLineField(name)) return "ERROR: A file name may not hold \"|\" or a line break";
    auto it = computer.files.find(name);
    if (it != computer.files.end()) {
        // An overwrite keeps the creation time and adds no entry, so it works even when the disk
        // is full.
        it->second.content = content;
        it->second.modified = nowMs();
        return "Updated: " + name;
    }
    if (computer.files.size() >= MAX_FILES) return "ERROR: Disk full";
    // One clock reading serves both stamps, so a new file has equal created and modified times.
    const int64_t now = nowMs();
    computer.files[name] = ComputerFile{name, content, now, now};
    return "Created: " + name;
}

std::string Circuitry::cmdRm(ComputerData& computer, const std::string& name) {
    // erase returns how many entries it removed, so 0 means the name was unknown.
    if (computer.files.erase(name) == 0) return "ERROR: File not found: " + name;
    return "Deleted: " + name;
}
