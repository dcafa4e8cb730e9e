#pragma once
#include <cstddef>
#include <string>

#include "ui/workshop/zip_unpack.h"

class SocialArena;

// Talking to the workshop web server with the curl tool, and installing the
// mods it offers. The tool is optional: without it the lists show their
// samples and downloads fail.

// The server's address when DUNMARROW_WORKSHOP_SERVER does not name another:
// a workshop server run on the player's own machine.
inline constexpr const char* kDefaultWorkshopServer = "127.0.0.1:8080";
// The address in use: the environment override, else the default. An
// address without "http://" or "https://" is reached over http.
std::string workshopServerAddress();
// The full URL of a server path such as "/dunmarrow/workshop/api/get_feed.php".
std::string workshopUrl(const std::string& path);
// Only http and https URLs are fetched, redirects included.
bool isWebUrl(const std::string& url);

// Size limits for what the server sends: a list reply, a mod archive, and
// (the unpacking caps) what an archive unpacks to. Tests may lower them.
struct WorkshopLimits : UnpackLimits {
    std::size_t replyBytes = 4u << 20;
    std::size_t archiveBytes = 64u << 20;
};
extern WorkshopLimits g_workshopLimits;

// The per-user mods folder, created with its parents when missing.
std::string modsInstallDir();

// Start the feed or the mod-list fetch on a background thread; each publishes
// its list (or the samples) under g_fetchMtx.
void fetchWorkshopFeed();
void fetchWorkshopMods();

// The DOWNLOAD click of the mod at `index` of the arena's list: an empty or
// non-web URL fails at once; otherwise the mod shows DOWNLOADING... and its
// result arrives through g_dlUpdates.
void downloadWorkshopMod(SocialArena& arena, int index);

// Downloads and installs one mod into modsInstallDir() + "/" + folder;
// returns ModEntry::Installed or ModEntry::Failed. A failed install or update
// leaves whatever was installed before untouched, and nothing of its own
// behind. An archive refused for what it holds sets `reason` to the words its
// row shows ("too large", "unsafe path", "link", "checksum"); other failures
// leave it empty. Runs on a download thread.
int installWorkshopMod(const std::string& url, const std::string& zipName, const std::string& folder,
                       const std::string& sha256, std::string& reason);
