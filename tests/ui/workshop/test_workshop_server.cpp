// The workshop server's side: reading the feed and mod list, the mods' file
// names, fetching both lists, and downloading and installing mods safely,
// against a stand-in server on a loopback port.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/user_mods_folder.h"
#include "ui/workshop/social_arena.h"
#include "ui/workshop/workshop_replies.h"
#include "workshop_server_fixture.h"
#include "zip_maker.h"

namespace fs = std::filesystem;

namespace {

// Both helpers wrap ready-made objects in the reply's outer object. The caller puts the commas
// between objects; a comma after the last one would spoil the array.
std::string feedJson(const std::string& postsInner) { return "{\"posts\": [" + postsInner + "]}"; }
std::string modsJson(const std::string& modsInner) { return "{\"mods\": [" + modsInner + "]}"; }

}  // namespace

// Whole replies go in, and the joined text of each kept entry comes out. Damage to the reply as a
// whole has to give an empty list, while a bad object inside a sound reply costs just that object.
TEST(WorkshopReplies, FeedTable) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> texts;  // empty: nothing usable
    };
    // Five objects, three kept. The first date is cut to its ten-character day and put after two
    // spaces; "2024-05" is too short for a day, so no date is shown; the third has no date at all.
    // The empty username and the numeric content drop the last two.
    const std::string two =
        feedJson(R"({"username":"a","content":"hi","created_at":"2024-05-01 10:00:00"},)"
                 R"({"username":"b","content":"say \"yes\"","created_at":"2024-05"},)"
                 R"({"username":"c","content":"caf\u00e9"},)"
                 R"({"username":"","content":"nobody"},)"
                 R"({"username":"d","content":42})");
    // The cut reply ends inside the second object. Its first object is complete, yet nothing may
    // be taken from it.
    const Case cases[] = {
        {"dates, escaped quotes, unicode, skipped objects", two,
         {"hi  (2024-05-01)", "say \"yes\"", "caf\xC3\xA9"}},
        {"cut in the middle", two.substr(0, two.size() / 2), {}},
        {"not JSON", "<html>500 Internal Server Error</html>", {}},
        {"no posts array", R"({"post": [{"username":"a","content":"hi"}]})", {}},
        {"posts not an array", R"({"posts": "hi there"})", {}},
        {"ten characters", R"({"posts":[]})", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        const std::vector<FeedEntry> got = parseFeedReply(c.reply);
        // An assertion, not an expectation: the loop below indexes both lists by the same i and
        // would run past the shorter one.
        ASSERT_EQ(got.size(), c.texts.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].text, c.texts[i]) << c.what;
    }
    EXPECT_EQ(parseFeedReply(two)[0].username, "a");
}

// The first object has no download_url and the second does, so a search that ran on past the
// object's closing brace would give the first mod the second one's archive.
TEST(WorkshopReplies, ModListReadsEachObjectOnItsOwn) {
    TempHome home{"dm_wrep_"};
    const std::string dir = userModsFolder();
    // The state is read from disk. Present.zip gives the folder name Present, and the "linux"
    // folder in it makes that mod Installed; No_Url has no folder and stays NotInstalled.
    fs::create_directories(dir + "/Present/linux");
    const std::string reply = modsJson(
        R"({"title":"No Url","version":"1","username":"u","description":"short"},)"
        R"({"title":"Present","version":"2","username":"v","download_url":"http://h/files/Present.zip",)"
        R"( "description":"a description that runs on well past the fifty-two character limit"},)"
        R"({"title":"","download_url":"http://h/x.zip"},)"
        R"({"title":"Numbers","version":3,"download_url":null})");
    const std::vector<ModEntry> mods = parseModsReply(reply, dir);
    // The object with the empty title is dropped although it has a URL. "Numbers" stays: a numeric
    // version and a null URL are read as empty strings and do not cost the mod its row.
    ASSERT_EQ(mods.size(), 3u);
    EXPECT_EQ(mods[0].downloadUrl, "");  // never the next mod's URL
    EXPECT_EQ(mods[0].zipName, "No_Url.zip");
    EXPECT_EQ(mods[0].state, ModEntry::NotInstalled);
    EXPECT_EQ(mods[1].state, ModEntry::Installed);
    EXPECT_EQ(mods[1].author, "v");
    // The limit of 52 includes the dots: 49 characters of the description plus "...".
    EXPECT_EQ(mods[1].description, std::string("a description that runs on well past the fifty-tw") + "...");
    EXPECT_EQ(mods[1].description.size(), 52u);
    EXPECT_EQ(mods[2].version, "");
    EXPECT_EQ(mods[2].downloadUrl, "");
    EXPECT_TRUE(parseModsReply(R"({"m"})", dir).empty());
    // The array and the outer object are closed here, but the mod's own object lacks its brace, so
    // it is not taken as a mod.
    EXPECT_TRUE(parseModsReply(modsJson(R"({"title":"A")"), dir).empty());  // cut
    EXPECT_EQ(sampleMods().size(), 4u);
    EXPECT_EQ(sampleFeed().size(), 4u);
    // Without a URL, a click on DOWNLOAD for a sample mod fails at once and sends no request.
    for (const ModEntry& m : sampleMods()) EXPECT_TRUE(m.downloadUrl.empty());
}

// Names are made in two steps: modArchiveName takes the last part of the URL, or the title if that
// part is empty, and modFolderName strips ".zip" from the result. The folder name ends up as a
// path inside the mods folder, hence the refusals.
TEST(WorkshopReplies, NamesTable) {
    struct Case {
        const char* url;
        const char* title;
        const char* zip;     // "" refused
        const char* folder;  // "" refused
    };
    // The query is dropped but percent escapes stay as written. Only lower-case ".zip" is
    // stripped, so X.ZIP keeps its ending as a folder. Names that begin with a dot are refused.
    // Replacement goes byte by byte: the two bytes of the accented letter, the space and "<" make
    // the four underscores in caf____x_.
    const Case cases[] = {
        {"http://h/files/Cool%20Mod.zip?v=2", "Cool", "Cool%20Mod.zip", "Cool%20Mod"},
        {"http://h/files/", "My Mod", "My_Mod.zip", "My_Mod"},
        {"http://h/X.ZIP", "X", "X.ZIP", "X.ZIP"},
        {"http://h/...zip", "t", "", ""},
        {"http://h/..zip", "t", "", ""},
        {"http://h/..", "t", "", ""},
        {"http://h/.hidden.zip", "t", "", ""},
        {"http://h/caf\xC3\xA9 <x>.zip", "t", "caf____x_.zip", "caf____x_"},
        {"", "A\\B/C", "A_B_C.zip", "A_B_C"},
    };
    for (const Case& c : cases) {
        const std::string zip = modArchiveName(c.url, c.title);
        EXPECT_EQ(zip, c.zip) << c.url;
        // A refused archive name is passed on as an empty string, which must give an empty folder
        // name too.
        EXPECT_EQ(modFolderName(zip), c.folder) << c.url;
    }
    // Stripping the ending leaves nothing here, and an empty folder name would mean the mods
    // folder itself.
    EXPECT_EQ(modFolderName(".zip"), "");
    EXPECT_EQ(modFolderName("a.zip"), "a");
}

TEST_F(WorkshopServerTest, FeedAndModListComeFromTheServer) {
    config["feed"] = feedJson(R"({"username":"ann","content":"hello arena","created_at":"2025-01-02 03:04:05"})");
    config["mods"] = modsJson(R"({"title":"Test Mod","version":"1.0","username":"ann","download_url":")" +
                              std::string("http://x/archive/good.zip") + R"("})");
    startServer();
    fetchWorkshopFeed();
    fetchWorkshopMods();
    // Both fetches work in the background and publish into globals guarded by g_fetchMtx. The
    // condition takes the lock afresh on each try, so the workers can get in between.
    ASSERT_TRUE(waitFor([] { std::lock_guard<std::mutex> l(g_fetchMtx); return g_feedReady && g_modsReady; }, 20));
    // Locked after the wait, not before: the condition locks the same mutex, which is not
    // recursive.
    std::lock_guard<std::mutex> l(g_fetchMtx);
    ASSERT_EQ(g_fetchedFeed.size(), 1u);
    EXPECT_EQ(g_fetchedFeed[0].text, "hello arena  (2025-01-02)");
    ASSERT_EQ(g_fetchedMods.size(), 1u);
    EXPECT_EQ(g_fetchedMods[0].title, "Test Mod");
    // The sample flags tell a real answer from the fallback, which fills the same lists.
    EXPECT_FALSE(g_feedIsSample);
    EXPECT_FALSE(g_modsAreSample);
}

// Whatever goes wrong with the server, the screen must still get its four sample entries, marked
// as samples, and the ready flags must still be set.
TEST_F(WorkshopServerTest, UnusableServersGiveTheSamples) {
    const char* modes[] = {"closed", "error", "truncate", "short"};
    for (const char* mode : modes) {
        // The previous round left both ready flags set; unless they are reset, the wait below
        // would end at once on old results.
        clearShared();
        config["feed"] = feedJson(R"({"username":"ann","content":"hello arena"})");
        config["mods"] = modsJson(R"({"title":"Test Mod"})");
        config["mode"] = mode;
        // "short" is no server mode: the server answers normally and the replies themselves are
        // too poor to use.
        if (std::string(mode) == "short") {
            config["mode"] = "normal";
            config["feed"] = "{\"posts\":[]";  // 10 characters
            config["mods"] = "{\"mo\"";        // 5
        }
        if (std::string(mode) == "closed")
            pointAtClosedPort();
        else
            startServer();
        fetchWorkshopFeed();
        fetchWorkshopMods();
        ASSERT_TRUE(waitFor([] { std::lock_guard<std::mutex> l(g_fetchMtx); return g_feedReady && g_modsReady; },
                            20))
            << mode;
        {
            // The lock ends with this block, before workshopStopJobs() joins threads that use the
            // same mutex.
            std::lock_guard<std::mutex> l(g_fetchMtx);
            EXPECT_EQ(g_fetchedFeed.size(), 4u) << mode;
            EXPECT_EQ(g_fetchedFeed[0].text, sampleFeed()[0].text) << mode;
            EXPECT_EQ(g_fetchedMods.size(), 4u) << mode;
            EXPECT_TRUE(g_feedIsSample) << mode;
            EXPECT_TRUE(g_modsAreSample) << mode;
        }
        workshopStopJobs();
        stopServer();
    }
}

// Downloads through the screen: the DOWNLOAD result arrives in the arena's list.
class WorkshopDownloadTest : public WorkshopServerTest {
protected:
    SocialArena arena;
    // The library the server packs into its archives. Its text, "new library", shows later which
    // version is on disk.
    fs::path modSo;

    void SetUp() override {
        WorkshopServerTest::SetUp();
        modSo = serverDir / "testmod.so";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the server reads it.
        std::ofstream(modSo) << "new library";
        config["mod_so"] = modSo.string();
        config["feed"] = "";
        config["mods"] = "";
        // With this page and tab, drawArena() draws the mod rows, whose buttons the tests below
        // look for and click.
        arena.page = 2;
        arena.tab = 1;
        arena.feedLoaded = arena.modsLoaded = true;
    }
    // Builds the row with the same naming functions that NamesTable checks. If the URL's name is
    // refused, zipName and folder stay empty. The result is an index, which stays good when a
    // later push_back moves the entries.
    int addMod(const std::string& title, const std::string& downloadUrl) {
        ModEntry m;
        m.title = title;
        m.downloadUrl = downloadUrl;
        m.zipName = modArchiveName(downloadUrl, title);
        m.folder = modFolderName(m.zipName);
        arena.mods.push_back(m);
        return static_cast<int>(arena.mods.size()) - 1;
    }
    // Clicks DOWNLOAD and lets the arena's frames take the result over.
    int download(int i, double seconds = 40) {
        downloadWorkshopMod(arena, i);
        // Drawing is part of the condition because a finished download changes the row's state
        // when a frame picks its result up. On a timeout the state is still Downloading, which
        // matches neither Installed nor Failed, so the caller's check reports it.
        waitFor([&] {
            arena.drawArena(1280, 720);
            return arena.mods[i].state != ModEntry::Downloading;
        }, seconds);
        return arena.mods[i].state;
    }
    // Looks for names that begin with ".download" directly in the mods folder: rfind with position
    // 0 can match at the start alone. A download must clear these away whether it succeeds or
    // fails.
    static std::set<std::string> scratchLeft() {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(modsInstallDir()))
            if (e.path().filename().string().rfind(".download", 0) == 0) out.insert(e.path().string());
        return out;
    }
};

TEST_F(WorkshopDownloadTest, DownloadTable) {
    startServer();
    const fs::path mods = modsInstallDir();
    struct Case {
        const char* kind;
        int state;
    };
    // "markerdir" holds a folder where the consent marker goes: with no
    // marker written the package is not installed.
    const Case cases[] = {{"good", ModEntry::Installed}, {"empty", ModEntry::Failed},
                          {"broken", ModEntry::Failed},  {"nolinux", ModEntry::Failed},
                          {"markerdir", ModEntry::Failed}};
    for (const Case& c : cases) {
        // The kind serves as title, archive name and folder at once: "good" is fetched from
        // /archive/good.zip and lands in mods/good.
        const int i = addMod(c.kind, url(std::string("/archive/") + c.kind + ".zip"));
        EXPECT_EQ(download(i), c.state) << c.kind;
        EXPECT_EQ(fs::exists(mods / c.kind / "linux"), c.state == ModEntry::Installed) << c.kind;
        // What is installed arrives marked: it waits for the player's consent.
        EXPECT_EQ(fs::is_regular_file(mods / c.kind / kAwaitingConsentMarker), c.state == ModEntry::Installed)
            << c.kind;
        EXPECT_FALSE(fs::exists(mods / (std::string(c.kind) + ".zip"))) << c.kind;
    }
    std::ifstream in(mods / "good" / "linux" / "testmod.so");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, "new library");
    EXPECT_TRUE(scratchLeft().empty());

    // The player agreed (the marker is gone); an update of the package is
    // new code, so it arrives marked again.
    fs::remove(mods / "good" / kAwaitingConsentMarker);
    // A second row whose URL gives the same folder, so this download replaces the copy installed
    // above.
    const int update = addMod("good", url("/archive/good.zip"));
    EXPECT_EQ(download(update), ModEntry::Installed);
    EXPECT_TRUE(fs::is_regular_file(mods / "good" / kAwaitingConsentMarker));
    EXPECT_TRUE(scratchLeft().empty());

    // An empty URL fails at once, with no request.
    const int before = requestsFor("/archive/");
    const int empty = addMod("Sample", "");
    // Called directly, without download(): no frame is drawn, so Failed must be set before the
    // call returns.
    downloadWorkshopMod(arena, empty);
    EXPECT_EQ(arena.mods[empty].state, ModEntry::Failed);
    EXPECT_EQ(requestsFor("/archive/"), before);
}

// An update must be fetched, checked and unpacked apart from the installed folder, and may replace
// it only once everything has succeeded.
TEST_F(WorkshopDownloadTest, BrokenUpdateKeepsTheInstalledVersion) {
    startServer();
    const fs::path installed = fs::path(modsInstallDir()) / "good" / "linux";
    fs::create_directories(installed);
    std::ofstream(installed / "testmod.so") << "old library";
    // The same folder, fetched as an error page, an archive without "linux",
    // and one with a bad checksum.
    for (const char* kind : {"broken", "nolinux", "good-bad-sum"}) {
        // The third kind is no archive of its own: it fetches good.zip, which installs in
        // DownloadTable, so the checksum is what makes it fail.
        const bool badSum = std::string(kind) == "good-bad-sum";
        const int i = addMod("Good", url(badSum ? "/archive/good.zip" : std::string("/archive/") + kind + ".zip"));
        // The URL would give the folders "broken" and "nolinux"; pointing the row at "good" makes
        // each download aim at the installed version.
        arena.mods[i].folder = "good";
        arena.mods[i].zipName = "good.zip";
        if (badSum) arena.mods[i].sha256 = std::string(64, '0');
        EXPECT_EQ(download(i), ModEntry::Failed) << kind;
        std::ifstream in(installed / "testmod.so");
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(body, "old library") << kind;
        // The version the player already runs is left as it was, unmarked.
        EXPECT_FALSE(fs::exists(installed.parent_path() / kAwaitingConsentMarker)) << kind;
    }
    EXPECT_TRUE(scratchLeft().empty());
}

// Three groups of URLs: shell syntax that would run touch if the URL reached a shell, schemes
// other than http, and archives that reach outside their folder or unpack too large. Each must
// fail and leave the disk unchanged.
TEST_F(WorkshopDownloadTest, SecurityTable) {
    startServer();
    const fs::path outside = serverDir / "outside";  // the link's target, and $T of the injections
    fs::create_directories(outside);
    // 1048576 bytes, which the n=2000000 asked of big.zip exceeds.
    g_workshopLimits.unpackedBytes = 1u << 20;
    // Called before the snapshot for its effect on disk, so that a folder it makes is not taken
    // for something a download left behind.
    modsInstallDir();
    const std::set<std::string> homeBefore = listTree(home.root);
    const std::string T = outside.string();
    // The shell forms differ on purpose: a closing quote, $(...) and backticks. ${IFS} stands in
    // for the space, so a command still works where a literal space would have broken the URL.
    const std::vector<std::string> urls = {
        url("/archive/good.zip\"; touch " + T + "/pwned; \""),
        url("/archive/good.zip?$(touch " + T + "/pwned)"),
        url("/archive/good.zip?$(touch${IFS}" + T + "/pwned)"),
        url("/archive/good.zip?`touch${IFS}" + T + "/pwned`"),
        url("/archive/`touch${IFS}" + T + "/pwned`.zip"),
        "file://" + modSo.string(),
        "ftp://127.0.0.1:" + std::to_string(port) + "/archive/good.zip",
        "gopher://127.0.0.1:" + std::to_string(port) + "/archive/good.zip",
        url("/archive/dotdot.zip"),
        url("/archive/abs.zip"),
        url("/archive/inner.zip"),
        url("/archive/link.zip?target=" + T),
        url("/archive/big.zip?n=2000000"),
    };
    for (const std::string& u : urls) {
        const int i = addMod("Evil", u);
        // With a refused name the download could stop for lack of a folder. A usable one lets it
        // go on to the URL or archive under test.
        if (arena.mods[i].folder.empty()) arena.mods[i].folder = arena.mods[i].zipName = "evil";
        EXPECT_EQ(download(i), ModEntry::Failed) << u;
        EXPECT_FALSE(fs::exists(outside / "pwned")) << u;
        EXPECT_FALSE(fs::exists(outside / "x")) << u;
        // Looks for anything at all, not just the two known names, since link.zip points its link
        // at this folder.
        EXPECT_EQ(listTree(outside).size(), 0u) << u;
        EXPECT_EQ(listTree(home.root), homeBefore) << u;
    }
    EXPECT_FALSE(fs::exists("/abs/x"));
}

// Archives made by hand, served as they are: each refusal shows its reason
// beside FAILED on the mod's row, and leaves nothing in the mods folder.
TEST_F(WorkshopDownloadTest, RefusedArchivesSayWhyAndLeaveNothing) {
    // The limits are set low so that small archives can cross them one at a time.
    g_workshopLimits.entries = 64;
    g_workshopLimits.depth = 8;
    g_workshopLimits.fileBytes = 512u << 10;
    g_workshopLimits.unpackedBytes = 1u << 20;
    g_workshopLimits.archiveBytes = 64u << 10;
    std::vector<ZipMakerEntry> many;
    // 200 files of ten bytes are 2000 bytes in all, far below the size limits, so the 64 entries
    // allowed are what refuses them.
    for (int i = 0; i < 200; ++i) many.push_back({"linux/f" + std::to_string(i), "0123456789"});
    const std::string good = makeZip(withLibrary({{"linux/data/notes.txt", "hello"}}));
    struct Case {
        const char* kind;
        std::string archive;
        const char* reason;  // "" : installs
        bool badSum = false;
    };
    // "huge" holds 102400 bytes of noise: under the 524288 for a file, but over the 65536 for an
    // archive. "lie" holds 8388608 zero bytes, which pack small, beside a figure of 8192. "badsum"
    // and "fine" are the same bytes and differ in the expected checksum alone.
    const Case cases[] = {
        {"lie", makeZip(withLibrary({{"linux/big.bin", std::string(8u << 20, '\0'), 0100644, true, 8u << 10}})),
         "too large"},
        {"many", makeZip(withLibrary(many)), "too large"},
        // Honest and small when unpacked, but a larger download than allowed.
        {"huge", makeZip(withLibrary({{"linux/big.bin", noiseBytes(100u << 10), 0100644, false}})), "too large"},
        {"deep", makeZip(withLibrary({{deepName(40), "deep"}})), "unsafe path"},
        {"absolute", makeZip(withLibrary({{"/abs/x", "escaped"}})), "unsafe path"},
        {"dots", makeZip(withLibrary({{"../x", "escaped"}})), "unsafe path"},
        {"symlink", makeZip(withLibrary({{"linux/link.so", "/etc/passwd", 0120777, false}})), "link"},
        {"badsum", good, "checksum", true},
        {"fine", good, ""},
    };
    fs::create_directories(serverDir / "served");
    for (const Case& c : cases) std::ofstream(serverDir / "served" / (std::string(c.kind) + ".zip"), std::ios::binary) << c.archive;
    startServer();
    const fs::path mods = modsInstallDir();
    arena.screenW = 1280;
    arena.screenH = 720;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int i = addMod(c.kind, url(std::string("/archive/") + c.kind + ".zip"));
        if (c.badSum) arena.mods[i].sha256 = std::string(64, 'a');
        const bool installs = *c.reason == '\0';
        ASSERT_EQ(download(i), installs ? ModEntry::Installed : ModEntry::Failed);
        EXPECT_EQ(arena.mods[i].failReason, c.reason);
        // The row shows it: the reason is drawn left of the mod's button, at its height.
        arena.frame.clear();
        // Frames drawn during download() also filled the list; after the clear, one pass is
        // counted.
        arena.drawArena(1280, 720);
        // Points into arena.frame, so nothing may be drawn until the checks below are done.
        const SaDraw* button = nullptr;
        for (const SaDraw& d : arena.frame)
            if (d.tag && std::string(d.tag) == "mod button" && d.text == c.kind) button = &d;
        ASSERT_NE(button, nullptr);
        // Rows of earlier cases are still on screen and several say "too large". The height test
        // keeps their texts out of this row's count.
        int drawn = 0;
        for (const SaDraw& d : arena.frame)
            drawn += d.kind == SaDraw::Text && !installs && d.text == c.reason && d.x < button->x &&
                     d.y >= button->y && d.y <= button->y + button->h;
        EXPECT_EQ(drawn, installs ? 0 : 1);
        EXPECT_EQ(fs::exists(mods / c.kind), installs);
        EXPECT_TRUE(scratchLeft().empty());
    }
    // The whole tree is compared, so a stray file fails as surely as a missing one.
    EXPECT_EQ(listTree(mods / "fine"),
              (std::set<std::string>{"linux", "linux/mod.so", "linux/data", "linux/data/notes.txt",
                                     kAwaitingConsentMarker}));
    EXPECT_FALSE(fs::exists("/abs/x"));
    // Where "../x" would land if it were resolved from the mods folder.
    EXPECT_FALSE(fs::exists(mods.parent_path() / "x"));
}

// The slow server keeps the first download running while the second click arrives, so the second
// has to be turned away by the row's state.
TEST_F(WorkshopDownloadTest, TwoQuickClicksStartOneDownload) {
    config["mode"] = "slow";
    startServer();
    const int i = addMod("Test Mod", url("/archive/good.zip"));
    arena.screenW = 1280;
    arena.screenH = 720;
    arena.drawArena(1280, 720);
    // The button's middle: cright - 154 + 70 across, the first row's face.
    const SaArenaBox b = saArenaBox(1280, 720);
    const float y = b.top - 70 - 30;
    // The cursor's y runs the other way from the arena's, so the height y - 6 is passed as 720 -
    // (y - 6).
    arena.handleCursor(b.right - 20 - 154 + 70, 720 - (y - 6));
    // A frame works out which row is under the cursor. Without the check that follows, clicks that
    // missed the button would look like a refused second download.
    arena.drawArena(1280, 720);
    ASSERT_EQ(arena.hoverMod, i);
    // A real click reaches the download through this hook, where the other tests call the function
    // directly. The hooks are global, so they are reset below.
    g_workshopServerHooks.downloadMod = downloadWorkshopMod;
    arena.handleMouseButton(0, 1, arena.mouseX, arena.mouseY);
    arena.handleMouseButton(0, 1, arena.mouseX, arena.mouseY);
    EXPECT_EQ(arena.mods[i].state, ModEntry::Downloading);
    // Waits until the request has reached the server, so that the stop below interrupts a transfer
    // under way.
    EXPECT_TRUE(waitFor([&] { return requestsFor("/archive/good.zip") >= 1; }, 10));
    g_workshopServerHooks = WorkshopServerHooks{};
    // Stopping kills the stalled curl at once; only one request ever came.
    const auto start = std::chrono::steady_clock::now();
    workshopStopJobs();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Counted after the jobs have been joined, when no late second request can still come.
    EXPECT_EQ(requestsFor("/archive/good.zip"), 1);
}

TEST_F(WorkshopServerTest, StoppingDuringStalledFetchesAndDownloadsIsQuick) {
    config["mode"] = "silent";
    startServer();
    fetchWorkshopFeed();
    fetchWorkshopMods();
    SocialArena arena;
    ModEntry m;
    m.title = "Test Mod";
    m.downloadUrl = url("/archive/good.zip");
    m.zipName = "good.zip";
    m.folder = "good";
    arena.mods.push_back(m);
    downloadWorkshopMod(arena, 0);
    // "/" matches every path, so three requests mean feed, mod list and download are all waiting
    // on the silent server.
    ASSERT_TRUE(waitFor([&] { return requestsFor("/") >= 3; }, 10));
    const auto start = std::chrono::steady_clock::now();
    workshopStopJobs();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Each thread finished its work before it was joined: the lists were published.
    std::lock_guard<std::mutex> l(g_fetchMtx);
    EXPECT_TRUE(g_feedReady);
    EXPECT_TRUE(g_modsReady);
    // No frame was drawn, so the download's result is still in the queue.
    EXPECT_EQ(g_dlUpdates.size(), 1u);
    EXPECT_FALSE(fs::exists(fs::path(userModsFolder()) / "good"));
}

TEST_F(WorkshopDownloadTest, WithoutCurlTheSamplesShowAndDownloadsFail) {
    startServer();
    // Copied into a string because the pointer from getenv may not outlive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const fs::path empty = serverDir / "no-tools";
    fs::create_directories(empty);
    // The server is already running; from here on, a tool looked up through PATH is not found.
    setenv("PATH", empty.c_str(), 1);
    fetchWorkshopFeed();
    fetchWorkshopMods();
    const int i = addMod("Test Mod", url("/archive/good.zip"));
    // The results are stored and checked after PATH is back: a failed ASSERT leaves the function
    // and would hand the empty PATH to later tests.
    const int state = download(i, 20);
    const bool ready = waitFor([] { std::lock_guard<std::mutex> l(g_fetchMtx); return g_feedReady && g_modsReady; }, 20);
    // The threads are joined before PATH is restored, as changing the environment while another
    // thread reads it is a data race.
    workshopStopJobs();
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(state, ModEntry::Failed);
    ASSERT_TRUE(ready);
    std::lock_guard<std::mutex> l(g_fetchMtx);
    EXPECT_EQ(g_fetchedFeed.size(), 4u);
    EXPECT_EQ(g_fetchedMods.size(), 4u);
    // The server was up and would have answered, so zero requests show that the lists are the
    // fallback.
    EXPECT_EQ(requestsFor("/"), 0);
}
