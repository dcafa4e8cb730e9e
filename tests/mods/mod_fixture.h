#pragma once
// A private HOME and working folder for each case, a loader emptied before
// and after it, and helpers for the test mods' files and logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "items/recipes.h"
#include "mods/mod_loader.h"
#include "support/temp_home.h"
#include "world/block_type.h"

namespace fs = std::filesystem;

// Forgets everything the loader and the mods left in the game's tables.
inline void resetLoader() {
    ModLoader& l = ModLoader::get();
    l.dataFilePath.clear();  // a case's leftovers are not written anywhere
    l.unloadAll();
    l.blocks.clear();
    l.items.clear();
    l.panels.clear();
    l.awaitingConsent.clear();
    l.subscriptions.clear();
    l.data.clear();
    l.dataFilePath.clear();
    l.blockRegistrationOpen = false;
    l.dataFileWrites = 0;
    g_dynBlockNames.clear();
    getMutableCraftingRecipes().resize(BUILTIN_RECIPE_COUNT);
}

struct ModCase : ::testing::Test {
    TempHome home{"dm_mods_"};
    void SetUp() override { resetLoader(); }
    void TearDown() override { resetLoader(); }

    fs::path userMods() const { return home.root / ".config" / "Brackenhold" / "mods"; }
    fs::path localMods() const { return home.root / "mods"; }
    fs::path dataFile() const { return home.root / ".config" / "Brackenhold" / "moddata" / "moddata.txt"; }

    // Copies a built test library to dest (its folders made).
    static void place(const char* lib, const fs::path& dest) {
        fs::create_directories(dest.parent_path());
        fs::copy_file(lib, dest, fs::copy_options::overwrite_existing);
    }
    // The lines a recording mod of that name wrote to its log.
    std::vector<std::string> log(const std::string& mod = "testmod") const {
        std::ifstream in(home.root / (mod + ".log"));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    // Runs loadAll and returns what it printed on standard error.
    static std::string loadAllPrinted() {
        ::testing::internal::CaptureStderr();
        ModLoader::get().loadAll();
        return ::testing::internal::GetCapturedStderr();
    }
    static std::vector<std::string> modNames() {
        std::vector<std::string> n;
        for (const auto& m : ModLoader::get().mods) n.push_back(m.name);
        return n;
    }
    static std::string fileBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
