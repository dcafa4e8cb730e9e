#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class SocialArena;

// One post of the news feed: its author and its text (the date appended).
struct FeedEntry {
    std::string username;
    std::string text;
};

// One mod of the workshop's list, and how far it got on this machine.
struct ModEntry {
    enum State { NotInstalled = 0, Downloading = 1, Installed = 2, Failed = 3 };
    std::string title;
    std::string version;
    std::string author;
    std::string description;
    std::string downloadUrl;
    std::string zipName;
    std::string folder;
    int state = NotInstalled;
    // The archive's SHA-256 as the list gives it (64 hexadecimal digits), or
    // empty when the list gives none; a download that does not match fails.
    std::string sha256;
    // Why the last download was refused, shown beside FAILED ("too large",
    // "unsafe path", "link", "checksum"); empty when no reason is known.
    std::string failReason;
};

// The outcome of one download, for the mod at `index` of the screen's list.
struct DlUpdate {
    DlUpdate(int i = 0, int s = ModEntry::Failed, std::string why = {}) : index(i), state(s), reason(std::move(why)) {}
    int index;
    int state;
    std::string reason;  // becomes the mod's failReason
};

// What the feed, mod-list and download threads publish for the workshop
// screen. The threads are detached and may outlive the screen, so the results
// live here, not in the screen object; everything below is guarded by
// g_fetchMtx, and the screen takes it over at the start of an arena frame.
extern std::mutex g_fetchMtx;
extern std::vector<FeedEntry> g_fetchedFeed;
extern bool g_feedReady;       // g_fetchedFeed has been published (never reset)
extern bool g_feedIsSample;    // ... and is the offline sample: the server gave nothing usable
extern std::vector<ModEntry> g_fetchedMods;
extern bool g_modsReady;       // g_fetchedMods has been published (never reset)
extern bool g_modsAreSample;   // ... and are the offline samples
extern std::vector<DlUpdate> g_dlUpdates;

// The workshop server's side of the screen: starting the feed and mod-list
// threads after a login, and a mod's download on its DOWNLOAD button. Until
// they are filled nothing is fetched, and the arena page shows "Loading
// feed..." and "Loading mods...".
struct WorkshopServerHooks {
    std::function<void()> fetchFeed = [] {};
    std::function<void()> fetchMods = [] {};
    // Called for a mod of the screen's list that is not already downloading.
    std::function<void(SocialArena&, int index)> downloadMod = [](auto&&...) {};
};
extern WorkshopServerHooks g_workshopServerHooks;
