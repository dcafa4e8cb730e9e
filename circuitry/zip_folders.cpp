// Zip Folder blocks: archives beside a computer, their records and the zip
// command that moves files in and out.
#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

namespace {
// Lowers the letters A to Z only and leaves each other byte alone, so the result depends on no
// locale and UTF-8 text is not damaged.
std::string lowerAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}
}  // namespace

// Placing at a position that already has a record changes nothing: its name, creation time and
// archived files stay. The default name is built from the position, so (1, 64, -3) gives
// "zipfolder_1_64_-3".
void Circuitry::placeZipFolder(glm::ivec3 pos) {
    if (!zipFolders.count(pos)) {
        ZipFolderData z;
        z.pos = pos;
        z.name = "zipfolder_" + std::to_string(pos.x) + "_" + std::to_string(pos.y) + "_" + std::to_string(pos.z);
        z.created = nowMs();
        zipFolders.emplace(pos, std::move(z));
    }
}

// The archived files go with the record; at a position without one, nothing happens.
void Circuitry::removeZipFolder(glm::ivec3 pos) { zipFolders.erase(pos); }

// Picks the action from words[1], in either case, and falls back to "list" when it is absent. File
// names are matched exactly as typed. Each outcome, errors included, comes back as text.
std::string Circuitry::cmdZip(ComputerData& computer, const std::vector<std::string>& words) {
    using namespace terminal_limits;
    ZipFolderData* zip = findAttachedZipFolder(computer.pos);
    if (!zip) return "ERROR: No ZipFolder block adjacent to this computer.\nPlace a ZipFolder block next to it.";
    const std::string sub = words.size() >= 2 ? lowerAscii(words[1]) : std::string("list");
    if (sub == "list") {
        if (zip->files.empty())
            return "ZIP [" + zip->name + "] is empty.\nUse: zip add <filename>  to archive a file from this computer.";
        // The total stands in the heading, so the sizes are summed before any file line is
        // written.
        size_t total = 0;
        for (const auto& [n, f] : zip->files) total += f.content.size();
        std::string out = "=== ZIP: " + zip->name + " (" + std::to_string(zip->files.size()) + " files, " +
                          std::to_string(total) + " bytes) ===\n";
        for (const auto& [n, f] : zip->files) out += "  " + n + "  (" + std::to_string(f.content.size()) + " bytes)\n";
        return out;
    }
    if (sub == "add") {
        if (words.size() < 3) return "Usage: zip add <filename>";
        const std::string& name = words[2];
        auto f = computer.files.find(name);
        if (f == computer.files.end()) return "ERROR: File not found on this computer: " + name;
        if (f->second.content.size() > terminal_limits::MAX_FILE_BYTES) return "ERROR: File too large";
        // The limit counts names, so only a new name can be refused: a full archive still lets a
        // file it already holds be replaced.
        if (!zip->files.count(name) && zip->files.size() >= MAX_FILES) return "ERROR: Disk full";
        // This is a copy: the computer keeps its file, and later edits there do not reach the
        // archive.
        zip->files[name] = f->second;
        return "Archived '" + name + "' into " + zip->name;
    }
    if (sub == "extract") {
        if (words.size() < 3) return "Usage: zip extract <filename>";
        const std::string& name = words[2];
        auto f = zip->files.find(name);
        if (f == zip->files.end()) return "ERROR: File not in zip: " + name;
        if (f->second.content.size() > terminal_limits::MAX_FILE_BYTES) return "ERROR: File too large";
        if (!computer.files.count(name) && computer.files.size() >= MAX_FILES) return "ERROR: Disk full";
        // Overwrites a file of the same name on the computer; the archive keeps its copy.
        computer.files[name] = f->second;
        return "Extracted '" + name + "' to this computer.";
    }
    if (sub == "rm" || sub == "remove") {
        if (words.size() < 3) return "Usage: zip rm <filename>";
        const std::string& name = words[2];
        // erase returns how many entries it removed, so one call both tests for the name and
        // deletes it.
        if (zip->files.erase(name) == 0) return "ERROR: File not in zip: " + name;
        return "Removed '" + name + "' from zip.";
    }
    return "Usage: zip list | add <file> | extract <file> | rm <file>";
}
