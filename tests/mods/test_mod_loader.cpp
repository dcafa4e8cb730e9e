// The mod table, finding and loading mod libraries, and unloading them.
#include <algorithm>
#include <cstring>

#include "core/user_mods_folder.h"
#include "mod_fixture.h"

namespace {

std::string mapsOfProcess() {
    std::ifstream in("/proc/self/maps");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(ModTable, HostSlotsAreFilledAndEverythingElseIsZero) {
    const ModAPI api = ModLoader::hostTable();
    static_assert(sizeof api == 624);
    uint64_t words[78];
    std::memcpy(words, &api, sizeof words);
    for (int k = 0; k < 78; ++k) EXPECT_EQ(words[k] != 0, k < 47) << "slot at byte " << 8 * k;
    // Spot checks that each function sits in its own slot.
    EXPECT_EQ(words[0], reinterpret_cast<uint64_t>(&ModLoader::s_registerBlock));
    EXPECT_EQ(words[9], reinterpret_cast<uint64_t>(&ModLoader::s_explodeAt));
    EXPECT_EQ(words[18], reinterpret_cast<uint64_t>(&ModLoader::s_getPlayerPos));
    EXPECT_EQ(words[41], reinterpret_cast<uint64_t>(&ModLoader::s_saveData));
    EXPECT_EQ(words[46], reinterpret_cast<uint64_t>(&ModLoader::s_getLocalUsername));
}

TEST_F(ModCase, LoadedModsPrintTheirNameVersionAndDescription) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    place(DM_BARE_MOD, localMods() / "bare.so");
    const std::string out = loadAllPrinted();
    EXPECT_NE(out.find("[ModLoader] Loaded: testmod v1.0\n           Records every hook call to its log\n"),
              std::string::npos)
        << out;
    // The bare mod gives no strings: no description line follows.
    const size_t bare = out.find("[ModLoader] Loaded: (unnamed) v?\n");
    ASSERT_NE(bare, std::string::npos) << out;
    EXPECT_EQ(out.substr(bare), "[ModLoader] Loaded: (unnamed) v?\n");
    EXPECT_EQ(modNames(), (std::vector<std::string>{"testmod", "(unnamed)"}));
    // The table kept is the one mod_init filled.
    EXPECT_NE(ModLoader::get().mods[0].api.onShutdown, nullptr);
    EXPECT_EQ(ModLoader::get().mods[1].api.onShutdown, nullptr);
}

TEST_F(ModCase, ALibraryWithoutModInitIsReportedAndUnmapped) {
    const fs::path lib = userMods() / "plain.so";
    place(DM_NOT_A_MOD, lib);
    const std::string out = loadAllPrinted();
    EXPECT_NE(out.find("[ModLoader] No mod_init in " + lib.string() + "\n"), std::string::npos) << out;
    EXPECT_TRUE(ModLoader::get().mods.empty());
    EXPECT_EQ(mapsOfProcess().find(lib.string()), std::string::npos);
}

TEST_F(ModCase, AFileNameLoadsOnceAndTheUserFolderComesFirst) {
    // Same names in both folders: the per-user copy wins, also when it fails.
    place(DM_RECORDING_MOD, userMods() / "x.so");
    place(DM_OTHER_MOD, localMods() / "x.so");
    fs::create_directories(userMods());
    std::ofstream(userMods() / "y.so") << "not a library";
    place(DM_OTHER_MOD, localMods() / "y.so");
    const std::string out = loadAllPrinted();
    EXPECT_NE(out.find("[ModLoader] Failed to open " + (userMods() / "y.so").string() + ": "), std::string::npos)
        << out;
    EXPECT_EQ(modNames(), (std::vector<std::string>{"testmod"}));
}

TEST_F(ModCase, OnlySoFilesAndPackagesLinuxFoldersAreSearched) {
    place(DM_RECORDING_MOD, userMods() / "x.SO");
    std::ofstream(userMods() / "notes.txt") << "text";
    place(DM_OTHER_MOD, userMods() / "pkg" / "linux" / "deeper" / "b.so");
    place(DM_RECORDING_MOD, userMods() / "nolinux" / "c.so");
    place(DM_BARE_MOD, userMods() / "pkg" / "linux" / "a.so");
    loadAllPrinted();
    EXPECT_EQ(modNames(), (std::vector<std::string>{"(unnamed)"}));
    // The working folder is searched but not littered with an empty "mods".
    EXPECT_FALSE(fs::exists(localMods()));
    EXPECT_TRUE(fs::is_directory(dataFile().parent_path()));
}

TEST_F(ModCase, WithoutHomeOnlyTheLocalFolderIsSearched) {
    place(DM_OTHER_MOD, userMods() / "other.so");
    place(DM_RECORDING_MOD, localMods() / "rec.so");
    unsetenv("HOME");
    loadAllPrinted();
    EXPECT_EQ(modNames(), (std::vector<std::string>{"testmod"}));
    EXPECT_EQ(ModLoader::get().dataFilePath, "moddata/moddata.txt");
    EXPECT_EQ(ModLoader::modFolders(), (std::vector<std::string>{"mods"}));
    // The mod logs to the working folder, which is the old HOME here.
    EXPECT_TRUE(contains(log(), "mod_init block 397 item 60000"));
}

TEST_F(ModCase, MissingFoldersNeverStopStartUp) {
    // HOME names a folder that cannot be made: nothing is found, nothing breaks.
    setenv("HOME", "/proc/no-such-home", 1);
    loadAllPrinted();
    EXPECT_TRUE(ModLoader::get().mods.empty());
    EXPECT_TRUE(ModLoader::get().data.empty());
}

TEST_F(ModCase, TwoModsOfOneNameAreBothLoadedAndBothCalled) {
    place(DM_RECORDING_MOD, userMods() / "a.so");
    place(DM_RECORDING_MOD, localMods() / "b.so");
    loadAllPrinted();
    EXPECT_EQ(modNames(), (std::vector<std::string>{"testmod", "testmod"}));
    ModLoader::s_explodeAt(1, 2, 3, 4, false);
    size_t calls = 0;
    for (const std::string& l : log()) calls += l == "onExplosion 1.00 2.00 3.00 4.00";
    EXPECT_EQ(calls, 2u);
}

TEST_F(ModCase, UnloadCallsEachShutdownInLoadOrderThenSavesOnce) {
    place(DM_RECORDING_MOD, userMods() / "a.so");
    place(DM_OTHER_MOD, localMods() / "b.so");
    loadAllPrinted();
    ModLoader& l = ModLoader::get();
    EXPECT_EQ(l.dispatchCommand("tm_npcs", ""), "0");
    const int writes = l.dataFileWrites;
    l.unloadAll();
    EXPECT_TRUE(l.mods.empty());
    EXPECT_TRUE(l.commands.empty());
    EXPECT_EQ(l.dataFileWrites, writes + 1);
    EXPECT_EQ(log().back(), "onShutdown");
    EXPECT_EQ(log("othermod").back(), "onShutdown");
    // The shared log shows the order: testmod closes before othermod.
    std::vector<std::string> shutdowns;
    for (const std::string& line : log("all"))
        if (line.ends_with(" onShutdown")) shutdowns.push_back(line);
    EXPECT_EQ(shutdowns, (std::vector<std::string>{"testmod onShutdown", "othermod onShutdown"}));
    // Each onShutdown sets off a blast: testmod's reaches both mods, othermod's
    // only othermod, testmod's library being closed by then.
    const std::vector<std::string> all = log("all");
    const auto blasts = [&](const std::string& mod) {
        return std::count(all.begin(), all.end(), mod + " onExplosion 0.00 0.00 0.00 0.00");
    };
    EXPECT_EQ(blasts("testmod"), 1);
    EXPECT_EQ(blasts("othermod"), 2);
    // The libraries are gone from the process.
    EXPECT_EQ(mapsOfProcess().find((userMods() / "a.so").string()), std::string::npos);
    // The registries stay: the world may still hold the mod's blocks.
    EXPECT_EQ(l.blocks.size(), 2u);
}

// A package the workshop installed carries the consent marker: none of its
// code runs until the player says LOAD, hand-copied mods around it load as
// ever, and once agreed it loads at every start without asking.
TEST_F(ModCase, AMarkedPackageWaitsForConsentAndLoadsOnceGiven) {
    const fs::path pkg = userMods() / "good";
    place(DM_RECORDING_MOD, pkg / "linux" / "testmod.so");
    std::ofstream(pkg / kAwaitingConsentMarker) << "from the workshop";
    place(DM_BARE_MOD, userMods() / "bare.so");
    place(DM_OTHER_MOD, localMods() / "hand" / "linux" / "other.so");
    ModLoader& l = ModLoader::get();

    const std::string out = loadAllPrinted();
    EXPECT_NE(out.find("[ModLoader] Waiting for the player's consent: good (" + pkg.string() + ")\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Loaded: testmod"), std::string::npos) << out;
    EXPECT_EQ(mapsOfProcess().find((pkg / "linux" / "testmod.so").string()), std::string::npos)
        << "the waiting library was opened";
    EXPECT_EQ(modNames(), (std::vector<std::string>{"(unnamed)", "othermod"}));
    ASSERT_EQ(l.awaitingConsent.size(), 1u);
    EXPECT_EQ(l.awaitingConsent[0].name, "good");
    EXPECT_EQ(l.awaitingConsent[0].path, pkg.string());
    EXPECT_EQ(g_dynBlockNames.size(), 1u) << "othermod's Test Block only";

    // LOAD: the marker goes, the package loads now, its block registered in
    // a registry that closes again afterwards.
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(l.consentToPackage(pkg.string()));
    const std::string loaded = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(loaded.find("[ModLoader] Loaded: testmod v1.0\n"), std::string::npos) << loaded;
    EXPECT_EQ(modNames(), (std::vector<std::string>{"(unnamed)", "othermod", "testmod"}));
    EXPECT_EQ(g_dynBlockNames.size(), 2u) << "testmod's Test Block joins";
    EXPECT_EQ(l.blocks.size(), 2u);
    EXPECT_FALSE(l.blockRegistrationOpen);
    EXPECT_FALSE(fs::exists(pkg / kAwaitingConsentMarker));
    EXPECT_TRUE(l.awaitingConsent.empty());
    EXPECT_FALSE(l.consentToPackage(pkg.string())) << "a second answer for the same package";

    // The next start loads it unasked.
    resetLoader();
    const std::string next = loadAllPrinted();
    EXPECT_EQ(next.find("Waiting"), std::string::npos) << next;
    std::vector<std::string> names = modNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"(unnamed)", "othermod", "testmod"}));
    EXPECT_TRUE(l.awaitingConsent.empty());
}

// SKIP keeps the package out for this run and asks again at the next start;
// any entry under the marker's name marks the package, and an unknown
// package's answer changes nothing.
TEST_F(ModCase, ASkippedPackageStaysUnloadedAndIsAskedAgain) {
    const fs::path pkg = userMods() / "pkg";
    place(DM_RECORDING_MOD, pkg / "linux" / "testmod.so");
    fs::create_directories(pkg / kAwaitingConsentMarker);  // a folder of that name counts too
    ModLoader& l = ModLoader::get();
    for (int start = 0; start < 2; ++start) {
        resetLoader();
        loadAllPrinted();
        ASSERT_EQ(l.awaitingConsent.size(), 1u) << start;
        EXPECT_FALSE(l.skipPackage((userMods() / "other").string()));
        EXPECT_FALSE(l.consentToPackage((userMods() / "other").string()));
        EXPECT_EQ(l.awaitingConsent.size(), 1u);
        EXPECT_TRUE(l.skipPackage(pkg.string()));
        EXPECT_TRUE(l.awaitingConsent.empty());
        EXPECT_TRUE(l.mods.empty());
        EXPECT_TRUE(fs::exists(pkg / kAwaitingConsentMarker));
    }
}
