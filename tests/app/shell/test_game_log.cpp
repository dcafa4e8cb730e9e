// game.log holds what a player or a bug report needs, once each: the world
// entered, loaded or created, saved, and what failed; no trace lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "core/logger.h"
#include "body/camera.h"
#include "npc/npc_names.h"
#include "world/persistence/temp_dir.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

// The lines the game's logger adds to game.log (in the working folder, where
// the logger opened it) from now on.
struct NewLogLines {
    std::uintmax_t from = 0;
    NewLogLines() {
        Logger::getInstance();  // opens (creates) the file
        std::error_code ec;
        from = std::filesystem::file_size("game.log", ec);
    }
    std::vector<std::string> lines() const {
        std::ifstream in("game.log", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

EnterPlayServices loggedServices(const std::string& goodSave) {
    EnterPlayServices s = quietEnterPlay();
    s.loadWorld = [goodSave](const std::string& p, glm::vec3* pos) {
        *pos = glm::vec3(1.0f, 80.0f, 1.0f);
        return p == goodSave;
    };
    s.newWorldSavePath = [] { return std::string("saves/fresh.vxl"); };
    return s;
}

PlayChoice logChoice(bool load, bool host, bool construct, const std::string& path) {
    PlayChoice c;
    c.loadSave = load;
    c.host = host;
    c.construct = construct;
    (load ? c.loadPath : c.hostPath) = path;
    c.worldConfig.seed = 4242;
    return c;
}

TEST(GameLog, EnteringAWorldWritesOneLine) {
    const struct {
        const char* what;
        PlayChoice choice;
        std::vector<std::string> lines;
    } cases[] = {
        {"new world", logChoice(false, false, false, ""), {"World created: saves/fresh.vxl (seed 4242)"}},
        {"load", logChoice(true, false, false, "saves/a.vxl"), {"World loaded: saves/a.vxl"}},
        // The fresh world that takes its place has the default settings.
        {"load that fails",
         logChoice(true, false, false, "saves/broken.vxl"),
         {"Failed to load save: saves/broken.vxl", "World created: saves/fresh.vxl (seed 1337)"}},
        {"host a new world", logChoice(false, true, false, ""), {"World created: saves/fresh.vxl (seed 4242)"}},
        {"host a save", logChoice(false, true, false, "saves/a.vxl"), {"World loaded: saves/a.vxl"}},
        {"construct", logChoice(false, false, true, ""), {"Construct mode: saves/construct_temp.vxl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world(WorldThreads::None);
        Camera camera;
        std::string savePath;
        const NewLogLines log;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        enterPlayWith(loggedServices("saves/a.vxl"), c.choice, world, camera, savePath);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::vector<std::string>& want = c.lines;
        EXPECT_EQ(log.lines(), want);
        // A failure goes to standard error, the rest to standard output.
        const bool failed = want.front().rfind("Failed", 0) == 0;
        EXPECT_EQ(err, failed ? want.front() + "\n" : "");
        EXPECT_EQ(out, want.back() + "\n");
    }
}

TEST(GameLog, ASaveWritesOneLineAndAFailedSaveSaysWhat) {
    TempDir dir;
    World world(WorldThreads::None);
    const std::string path = dir.file("w.vxl");
    {
        const NewLogLines log;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(saveEverything(path, world, glm::vec3(0.5f, 80.0f, 0.5f)));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.lines(), std::vector<std::string>{"World saved: " + path});
    }
    {
        // A "folder" that is a file cannot hold the save: nothing is saved,
        // and the log says so.
        writeFile(dir.file("plain"), "not a folder");
        const std::string nowhere = dir.file("plain/w.vxl");
        const NewLogLines log;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveEverything(nowhere, world, glm::vec3(0.5f, 80.0f, 0.5f)));
        testing::internal::GetCapturedStderr();
        const std::vector<std::string> lines = log.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Save failed: the world file was not written for " + nowhere);
        for (const std::string& l : lines) EXPECT_EQ(l.rfind("Save failed: ", 0), 0u) << l;
    }
}

TEST(GameLog, NamingCreaturesLeavesNoTrace) {
    const NewLogLines log;
    for (int k = 0; k < MOB_KIND_COUNT; ++k)
        for (NPCGender g : {0, 1}) EXPECT_FALSE(makeNpcName(static_cast<MobKind>(k), g).empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
