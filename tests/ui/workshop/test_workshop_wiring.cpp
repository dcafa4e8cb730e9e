// The workshop's server side through the game's own start-up wiring: after a
// login the arena lists the server's mods, DOWNLOAD installs one, and at the
// next start the mod waits for the player's LOAD on the title screens.
#include <GLFW/glfw3.h>

#include "app/mods_wiring.h"
#include "app/workshop_wiring.h"
#include "mods/mod_fixture.h"
#include "ui/frontend/menu.h"
#include "ui/frontend/mod_consent_hooks.h"
#include "ui/workshop/social_arena.h"
#include "workshop_server_fixture.h"

namespace {

class WorkshopWiring : public WorkshopServerTest {
protected:
    void SetUp() override {
        WorkshopServerTest::SetUp();
        resetLoader();
    }
    void TearDown() override {
        resetLoader();
        WorkshopServerTest::TearDown();
        g_workshopServerHooks = WorkshopServerHooks{};
    }
};

}  // namespace

TEST_F(WorkshopWiring, ALoginListsTheServersModsAndDownloadInstallsOneForTheNextStart) {
    config["mod_so"] = DM_RECORDING_MOD;
    config["feed"] = R"({"posts": [{"username": "ann", "content": "first post"}]})";
    config["mods"] = R"({"mods": [{"title": "Test Mod", "version": "1.0", "download_url": "http://127.0.0.1:)" +
                     std::string("PORT/archive/good.zip") + R"("}]})";
    startServer();
    std::string mods = config["mods"];
    mods.replace(mods.find("PORT"), 4, std::to_string(port));
    config["mods"] = mods;
    writeConfig();

    installWorkshopServer();
    SocialArena arena;
    arena.page = 1;
    arena.username = "ann";
    arena.password = "secret";
    arena.handleKey(GLFW_KEY_ENTER, GLFW_PRESS);  // the login starts both fetches
    ASSERT_EQ(arena.page, 2);
    ASSERT_TRUE(waitFor([&] {
        arena.drawArena(1280, 720);
        return arena.feedLoaded && arena.modsLoaded;
    }, 20));
    ASSERT_EQ(arena.feed.size(), 1u);
    EXPECT_EQ(arena.feed[0].text, "first post");
    ASSERT_EQ(arena.mods.size(), 1u);
    EXPECT_EQ(arena.mods[0].title, "Test Mod");

    g_workshopServerHooks.downloadMod(arena, 0);
    EXPECT_EQ(arena.mods[0].state, ModEntry::Downloading);
    ASSERT_TRUE(waitFor([&] {
        arena.drawArena(1280, 720);
        return arena.mods[0].state != ModEntry::Downloading;
    }, 40));
    EXPECT_EQ(arena.mods[0].state, ModEntry::Installed);

    // The next start, through the game's start-up wiring: the download
    // waits for the player's consent, and the title screens ask for it.
    ::testing::internal::CaptureStderr();
    installMods();
    const std::string started = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(started.find("[ModLoader] Waiting for the player's consent: good ("), std::string::npos) << started;
    EXPECT_EQ(started.find("[ModLoader] Loaded:"), std::string::npos) << started;
    EXPECT_TRUE(ModCase::modNames().empty());
    Menu menu;
    menu.askModConsent();
    ASSERT_EQ(menu.screen, Menu::CONSENT);
    ASSERT_EQ(menu.consentQueue.size(), 1u);
    EXPECT_EQ(menu.consentQueue[0].name, "good");
    // LOAD (its centre at 1280 x 720) loads it there and then.
    ::testing::internal::CaptureStderr();
    menu.handleMouseButton(530, 720 - 225, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    const std::string loaded = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(loaded.find("[ModLoader] Loaded: testmod v1.0\n"), std::string::npos) << loaded;
    EXPECT_EQ(ModCase::modNames(), (std::vector<std::string>{"testmod"}));
    EXPECT_EQ(menu.screen, Menu::TITLE);
    EXPECT_TRUE(g_modConsentHooks.waiting().empty());
}
