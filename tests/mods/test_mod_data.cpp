// The mod data file: its bytes, whose data a key reaches, and surviving a crash.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "mod_fixture.h"
#include "world/whole_file.h"

namespace {
// The byte between mod name, key and value. As a std::string it lets the literals below be joined
// with +.
const std::string US = "\x1f";

// Compares files without regard to line order, which an unordered map does not fix, while still
// counting repeated lines. getline drops the line ends, so a missing last newline has to be
// checked separately.
std::multiset<std::string> linesOf(const std::string& bytes) {
    std::multiset<std::string> out;
    std::stringstream ss(bytes);
    for (std::string l; std::getline(ss, l);) out.insert(l);
    return out;
}
}  // namespace

TEST_F(ModCase, ASaveWritesModKeyAndValueBetweenSeparators) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    loadAllPrinted();
    ModLoader& l = ModLoader::get();
    EXPECT_EQ(l.dataFilePath, dataFile().string());
    // The command's handler calls saveData, so the value is filed under the mod that owns the
    // command, testmod.
    EXPECT_EQ(l.dispatchCommand("tm_save", "k v"), "saved");
    // mod_init saved two values, under the name it had written by then.
    EXPECT_EQ(linesOf(fileBytes(dataFile())),
              (std::multiset<std::string>{"testmod" + US + "k" + US + "v", "testmod" + US + "from_init" + US + "yes",
                                          "testmod" + US + "name" + US + "testmod"}));
    const std::string bytes = fileBytes(dataFile());
    EXPECT_EQ(bytes.back(), '\n');
}

TEST(ModDataFile, ReadingSplitsAtTheLastSeparator) {
    // Traced: the first line gives key a-US-b with value "c", which the later line with the same
    // key replaces. "nosep" has no separator and is dropped, the "\r" stays in the value, an empty
    // value is kept, and the last line counts without a newline.
    const auto d = ModLoader::decodeData("a" + US + "b" + US + "c\nnosep\nx" + US + "y\r\n" + "a" + US + "b" + US +
                                         "later\n" + "M" + US + "empty" + US + "\n" + "tail" + US + "nolf");
    const std::unordered_map<std::string, std::string> want = {
        {"a" + US + "b", "later"}, {"x", "y\r"}, {"M" + US + "empty", ""}, {"tail", "nolf"}};
    EXPECT_EQ(d, want);
    // What is written reads back exactly.
    EXPECT_EQ(ModLoader::decodeData(ModLoader::encodeData(want)), want);
    EXPECT_EQ(ModLoader::encodeData({}), "");
}

TEST_F(ModCase, ValuesComeBackAfterARestartUnderTheModThatSavedThem) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    place(DM_OTHER_MOD, localMods() / "other.so");
    loadAllPrinted();
    ModLoader& l = ModLoader::get();
    // othermod, loaded last, registered the same commands last: its handler answers.
    EXPECT_EQ(l.commands.at("tm_save").owner, "othermod");
    // Goes to othermod's handler, so "k" is stored for othermod and not for testmod.
    l.dispatchCommand("tm_save", "k first");
    l.unloadAll();

    // A second start without testmod: othermod's data is still its own.
    resetLoader();
    // resetLoader has emptied the data in memory, so whatever testmod saved can now come only from
    // the file.
    fs::remove(userMods() / "rec.so");
    loadAllPrinted();
    EXPECT_EQ(modNames(), (std::vector<std::string>{"othermod"}));
    EXPECT_EQ(l.dispatchCommand("tm_load", "k"), "first");
    EXPECT_EQ(l.dispatchCommand("tm_load", "from_init"), "yes");  // saved in mod_init, visible later
    // testmod's mod_init did not run this time, yet its "name" below is present: loading keeps
    // entries of mods that are not there.
    EXPECT_EQ(l.data.count("testmod" + US + "k"), 0u);
    // Both mods saved "name": two values, one each, both kept.
    EXPECT_EQ(l.data.at("testmod" + US + "name"), "testmod");
    EXPECT_EQ(l.data.at("othermod" + US + "name"), "othermod");
}

TEST_F(ModCase, EachModsHooksSeeItsOwnData) {
    place(DM_RECORDING_MOD, userMods() / "rec.so");
    place(DM_OTHER_MOD, localMods() / "other.so");
    loadAllPrinted();
    ModLoader& l = ModLoader::get();
    // Through a hook: each mod's own saved name comes back to it.
    std::vector<std::string> seen;
    // The same function pointer type is called for both mods; the answer depends on which mod
    // forEachMod is visiting at that moment.
    l.forEachMod([&](const ModAPI& api) { seen.push_back(api.loadData("name")); });
    EXPECT_EQ(seen, (std::vector<std::string>{"testmod", "othermod"}));
    // Outside any mod call nothing is found under a mod's name.
    EXPECT_STREQ(ModLoader::s_loadData("name"), "");
}

TEST_F(ModCase, KeysAndValuesThatWouldSplitALineAreRefused) {
    ModLoader& l = ModLoader::get();
    // Set by hand because loadAll does not run here. With no mod being called, the mod name is
    // empty and keys are stored as US + key.
    l.dataFilePath = dataFile().string();
    struct Case {
        const char* key;
        const char* value;
        bool stored;
    } cases[] = {
        {"k", "v", true}, {"k2", "", true}, {"a\nb", "v", false}, {"k", "two\nlines", false},
        {"k", "x\x1fy", false}, {"a\x1f", "v", false}, {nullptr, "v", false}, {"k", nullptr, false},
    };
    for (const Case& c : cases) {
        const size_t before = l.data.size();
        const int writes = l.dataFileWrites;
        ModLoader::s_saveData(c.key, c.value);
        // An accepted save writes the file exactly once, a refused one not at all. The key is
        // tested for null before it is streamed into the message.
        EXPECT_EQ(l.dataFileWrites - writes, c.stored ? 1 : 0) << (c.key ? c.key : "(null)");
        if (!c.stored) {
            EXPECT_EQ(l.data.size(), before);
        }
    }
    // Three refused saves used this same key after the first one; none of them replaced "v".
    EXPECT_EQ(l.data.at(US + "k"), "v");
    // An empty value and a missing key both load as "", so it is the count of 2 after rereading
    // that shows "k2" was kept.
    EXPECT_STREQ(ModLoader::s_loadData("k2"), "");
    EXPECT_STREQ(ModLoader::s_loadData(nullptr), "");
    l.readDataFile();
    EXPECT_EQ(l.data.size(), 2u);
}

TEST_F(ModCase, KillingTheProcessDuringSavesAlwaysLeavesAFileThatLoads) {
    const std::string path = dataFile().string();
    fs::create_directories(dataFile().parent_path());
    // The number of finished saves the parent waits for before it kills the child.
    for (int stopAfter : {1, 17, 42, 73, 99}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            ModLoader& l = ModLoader::get();
            l.dataFilePath = path;
            for (int i = 0; i < 100; ++i) {
                const std::string key = "key" + std::to_string(i % 30);
                // 50 + 37 * i copies of one letter: save 2 is 124 times 'c'. From save 30 on the
                // keys repeat, and "key0" goes from 50 times 'a' to 1160 times 'e', so replacing
                // values is covered too.
                const std::string value(static_cast<size_t>(50 + 37 * i), static_cast<char>('a' + i % 26));
                ModLoader::s_saveData(key.c_str(), value.c_str());
                const char one = 1;
                // Sent once the save has returned, so n bytes read by the parent mean at least n
                // saves are complete.
                if (write(ready[1], &one, 1) != 1) _exit(2);
            }
            // _exit ends the child at once, without going back into the test runner or running its
            // exit handlers.
            _exit(0);
        }
        // With the parent's write end closed, read returns 0 instead of waiting forever if the
        // child ends early.
        close(ready[1]);
        char c;
        for (int n = 0; n < stopAfter && read(ready[0], &c, 1) == 1;) ++n;
        // The child does not wait for the parent, so it may be anywhere in a later save, or
        // finished, when the signal arrives.
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child; after this it can no longer change the file that is read below.
        waitpid(child, &status, 0);
        close(ready[0]);

        std::string bytes;
        // At least one save was complete, so the file must exist and hold something.
        ASSERT_TRUE(readWholeFile(path, ModLoader::MAX_DATA_FILE_BYTES, bytes)) << stopAfter;
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.back(), '\n') << stopAfter;
        const auto entries = ModLoader::decodeData(bytes);
        // Equal lines after decoding and encoding again mean that no line was dropped as malformed
        // and no key stood there twice.
        EXPECT_EQ(linesOf(ModLoader::encodeData(entries)), linesOf(bytes)) << stopAfter;
        for (const auto& [k, v] : entries) {
            ASSERT_FALSE(v.empty());
            // Each value was written as one repeated letter, so a second letter in it would betray
            // bytes from another save.
            EXPECT_EQ(v, std::string(v.size(), v[0])) << "a value cut short or mixed: " << k;
        }
    }
}
