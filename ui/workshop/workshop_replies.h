#pragma once
#include <string>
#include <vector>

#include "ui/workshop/workshop_results.h"

// Reading the workshop server's replies. The server is not trusted: each post
// and mod is read from its own object of the reply's array, a value that is
// not a string reads as empty, and a reply that is not JSON or lacks the array
// gives an empty list (the caller then shows the samples).

// The posts of a feed reply ({"posts": [{"username", "content", "created_at"}]}).
// A reply of 10 characters or fewer is not read.
std::vector<FeedEntry> parseFeedReply(const std::string& reply);

// The mods of a mod-list reply ({"mods": [{"title", "version", "username",
// "description", "download_url", "sha256"}]}). A reply of 5 characters or fewer
// is not read. A mod whose folder in `modsDir` has a "linux" entry is INSTALLED.
std::vector<ModEntry> parseModsReply(const std::string& reply, const std::string& modsDir);

// The four posts and four mods (without download URLs) shown when the server
// is absent or says nothing usable.
std::vector<FeedEntry> sampleFeed();
std::vector<ModEntry> sampleMods();

// The archive's file name for a download URL: the URL up to its first '?',
// after its last '/'; space, '/', '\', '<', '>' and '|' become '_'; empty, it
// is the title (space, '/', '\' as '_') + ".zip". Then every byte outside
// printable ASCII becomes '_'. Empty when the name is refused (it begins with
// '.', so it could name the mods folder itself or its parent).
std::string modArchiveName(const std::string& url, const std::string& title);
// The mod's folder: the archive name without a lower-case ".zip" ending when
// something is left; empty when refused (empty, or begins with '.').
std::string modFolderName(const std::string& archiveName);
