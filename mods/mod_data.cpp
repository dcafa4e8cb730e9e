/*
 * Keeps the mods' saved values in one map, mirrored to a file with one line per entry. Each map
 * key joins the mod's name, SEP and the mod's own key, so differently named mods can use the same
 * key. s_saveData changes the map and rewrites the whole file; s_loadData reads only the map,
 * which readDataFile fills.
 */
#include "mods/mod_loader.h"

#include <filesystem>

#include "world/whole_file.h"

namespace {
constexpr char SEP = '\x1f';

// A key or value with these bytes would split its line on reading.
bool storable(const char* s) {
    for (; *s; ++s)
        if (*s == '\n' || *s == SEP) return false;
    return true;
}
}  // namespace

std::string ModLoader::encodeData(const std::unordered_map<std::string, std::string>& entries) {
    size_t size = 0;
    // The 2 counts the separator and the newline.
    for (const auto& [k, v] : entries) size += k.size() + v.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& [k, v] : entries) {
        out += k;
        out += SEP;
        out += v;
        out += '\n';
    }
    return out;
}

std::unordered_map<std::string, std::string> ModLoader::decodeData(const std::string& bytes) {
    std::unordered_map<std::string, std::string> out;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // A last line without a newline is still read.
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line(bytes.data() + pos, end - pos);
        // The mod's name and key both precede the last separator.
        const size_t cut = line.rfind(SEP);
        // A line without a separator is dropped, and a repeated key keeps its last value.
        if (cut != std::string_view::npos) out[std::string(line.substr(0, cut))] = std::string(line.substr(cut + 1));
        pos = end + 1;
    }
    return out;
}

void ModLoader::readDataFile() {
    // Cleared first, so a failed read leaves no old entries.
    data.clear();
    std::string bytes;
    if (dataFilePath.empty() || !readWholeFile(dataFilePath, MAX_DATA_FILE_BYTES, bytes)) return;
    data = decodeData(bytes);
}

bool ModLoader::saveDataFile() const {
    if (dataFilePath.empty()) return false;
    ++dataFileWrites;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(dataFilePath).parent_path(), ec);
    const std::string bytes = encodeData(data);
    const WholeFileResult r = writeWholeFile(dataFilePath, {bytes});
    return r.ok() || reportWholeFileFailure("[ModLoader]", dataFilePath, r);
}

void ModLoader::s_saveData(const char* key, const char* value) {
    if (!key || !value || !storable(key) || !storable(value)) return;
    ModLoader& l = get();
    const std::string mod = l.currentModName();
    // The mod's name becomes part of the line too, so it must pass the same test.
    if (!storable(mod.c_str())) return;
    l.data[mod + SEP + key] = value;
    l.saveDataFile();
}

const char* ModLoader::s_loadData(const char* key) {
    if (!key) return "";
    ModLoader& l = get();
    const auto it = l.data.find(l.currentModName() + SEP + key);
    // The copy keeps the returned pointer valid if the map changes before the next load.
    l.loadResult = it == l.data.end() ? std::string() : it->second;
    return l.loadResult.c_str();
}
