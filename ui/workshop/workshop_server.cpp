#include "ui/workshop/workshop_server.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <vector>

#include "core/sha256.h"
#include "core/user_mods_folder.h"
#include "ui/workshop/social_arena.h"
#include "ui/workshop/workshop_jobs.h"
#include "ui/workshop/workshop_replies.h"
#include "ui/workshop/zip_unpack.h"

namespace fs = std::filesystem;

WorkshopLimits g_workshopLimits;

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// curl with no shell, silent, limited to http(s) also across redirects, and
// with its URL globbing off: braces and brackets in a URL are plain text.
std::vector<std::string> curlArgs(double seconds) {
    return {"curl", "-s", "-g", "-L", "--max-redirs", "5", "--proto", "=http,https", "--proto-redir", "=http,https",
            "--max-time", std::to_string(static_cast<int>(seconds))};
}

std::string fetchReply(const std::string& path) {
    const std::string url = workshopUrl(path);
    if (!isWebUrl(url)) return {};
    std::vector<std::string> args = curlArgs(8);
    args.push_back(url);
    // A little longer than curl's own limit, for a curl that ignores it.
    WorkshopChild c = runWorkshopChild(args, 10, true, g_workshopLimits.replyBytes);
    return c.overCap ? std::string() : c.out;
}

bool readWhole(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Checks an unpacked tree: no link anywhere, and no more bytes than allowed.
bool treeSound(const fs::path& root, std::uintmax_t limit) {
    std::error_code ec;
    std::uintmax_t total = 0;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec || fs::is_symlink(st)) return false;
        if (fs::is_regular_file(st)) {
            total += it->file_size(ec);
            if (ec || total > limit) return false;
        } else if (!fs::is_directory(st)) {
            return false;
        }
    }
    return !ec;
}

void failMessage(const std::string& url, int zipOk) {
    std::fprintf(stderr, "[ModDownload] Failed: '%s' (zipOk=%d)\n", url.c_str(), zipOk);
}

// Moves the checked folder into place; an installed version is moved aside
// first and put back when the move fails.
bool replaceFolder(const fs::path& fresh, const fs::path& target, const fs::path& scratch) {
    std::error_code ec;
    const fs::path aside = scratch / "previous";
    const bool hadOld = fs::symlink_status(target, ec).type() != fs::file_type::not_found;
    if (hadOld) {
        fs::rename(target, aside, ec);
        if (ec) return false;
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        if (hadOld) fs::rename(aside, target, ec);
        return false;
    }
    return true;
}

// The consent marker in an unpacked package. The folder is not yet in place,
// so the file needs no temporary name of its own: it arrives whole with the
// folder's rename. An entry of the archive under that name (a folder, say)
// fails the write and so the install.
bool writeConsentMarker(const fs::path& package) {
    std::ofstream out(package / kAwaitingConsentMarker, std::ios::binary | std::ios::trunc);
    out << "Installed from the workshop: the game asks before loading it.\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string workshopServerAddress() {
    const char* env = std::getenv("DUNMARROW_WORKSHOP_SERVER");
    return env && *env ? std::string(env) : std::string(kDefaultWorkshopServer);
}

std::string workshopUrl(const std::string& path) {
    std::string base = workshopServerAddress();
    if (!startsWithNoCase(base, "http://") && !startsWithNoCase(base, "https://")) base = "http://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

bool isWebUrl(const std::string& url) {
    const std::size_t scheme = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // Only the characters a URL may hold (letters, digits, "-._~", the
    // delimiters ":/?#[]@!$&'()*+,;=" and '%'): no spaces, quotes, backticks,
    // braces or pipes, whatever they would mean to a program that misreads it.
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (unsigned char c : url)
        if (!std::isalnum(c) && allowed.find(static_cast<char>(c)) == std::string::npos) return false;
    return true;
}

std::string modsInstallDir() {
    const std::string dir = userModsFolder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void fetchWorkshopFeed() {
    startWorkshopJob([] {
        std::vector<FeedEntry> feed = parseFeedReply(fetchReply("/dunmarrow/workshop/api/get_feed.php"));
        const bool sample = feed.empty();
        if (sample) feed = sampleFeed();
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_fetchedFeed = std::move(feed);
        g_feedIsSample = sample;
        g_feedReady = true;
    });
}

void fetchWorkshopMods() {
    startWorkshopJob([] {
        const std::string reply = fetchReply("/dunmarrow/workshop/api/get_mods.php");
        std::vector<ModEntry> mods = parseModsReply(reply, modsInstallDir());
        const bool sample = mods.empty();
        if (sample) mods = sampleMods();
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_fetchedMods = std::move(mods);
        g_modsAreSample = sample;
        g_modsReady = true;
    });
}

void downloadWorkshopMod(SocialArena& arena, int index) {
    if (index < 0 || index >= static_cast<int>(arena.mods.size())) return;
    ModEntry& m = arena.mods[index];
    if (m.state == ModEntry::Downloading) return;
    if (m.downloadUrl.empty()) {
        std::fprintf(stderr, "[ModDownload] Failed: empty download URL for '%s'\n", m.title.c_str());
        m.state = ModEntry::Failed;
        return;
    }
    if (!isWebUrl(m.downloadUrl) || m.zipName.empty() || m.folder.empty()) {
        std::fprintf(stderr, "[ModDownload] Refused: '%s' for '%s'\n", m.downloadUrl.c_str(), m.title.c_str());
        m.state = ModEntry::Failed;
        return;
    }
    m.state = ModEntry::Downloading;
    startWorkshopJob([index, url = m.downloadUrl, zip = m.zipName, folder = m.folder, sha = m.sha256] {
        std::string reason;
        const int result = installWorkshopMod(url, zip, folder, sha, reason);
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_dlUpdates.push_back(DlUpdate{index, result, reason});
    });
}

int installWorkshopMod(const std::string& url, const std::string& zipName, const std::string& folder,
                       const std::string& sha256, std::string& reason) {
    reason.clear();
    if (!isWebUrl(url) || zipName.empty() || folder.empty() || modArchiveName(zipName, "") != zipName || modFolderName(folder) != folder ||
        zipName.find('/') != std::string::npos || folder.find('/') != std::string::npos) {
        std::fprintf(stderr, "[ModDownload] Refused: '%s'\n", url.c_str());
        return ModEntry::Failed;
    }
    const fs::path dir = modsInstallDir();
    const fs::path target = dir / folder;
    // Everything happens in a fresh folder of its own inside the mods folder,
    // which is removed at the end whatever the outcome.
    std::string pattern = (dir / ".download-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        failMessage(url, 0);
        return ModEntry::Failed;
    }
    const fs::path scratch = pattern;
    auto finish = [&](int result) {
        std::error_code ec;
        fs::remove_all(scratch, ec);
        return result;
    };
    const fs::path zip = scratch / zipName;

    std::vector<std::string> args = curlArgs(30);
    args.insert(args.end(), {"--max-filesize", std::to_string(g_workshopLimits.archiveBytes), "-o", zip.string(),
                             url});
    const WorkshopChild fetch = runWorkshopChild(args, 32, false, 0);
    std::error_code ec;
    const std::uintmax_t zipSize = fs::file_size(zip, ec);
    // curl's exit status 63: the archive was larger than the limit.
    const bool overLimit = (fetch.exited && fetch.status == 63) || (!ec && zipSize > g_workshopLimits.archiveBytes);
    if (ec || zipSize == 0 || overLimit) {
        if (overLimit) reason = unpackRefusalText(UnpackResult::TooLarge);
        failMessage(url, 0);
        return finish(ModEntry::Failed);
    }

    std::string bytes;
    if (!readWhole(zip, bytes)) {
        failMessage(url, 0);
        return finish(ModEntry::Failed);
    }
    fs::remove(zip, ec);
    if (!sha256.empty() && sha256Hex(bytes) != sha256) {
        std::fprintf(stderr, "[ModDownload] Checksum mismatch: '%s'\n", url.c_str());
        failMessage(url, 1);
        reason = "checksum";
        return finish(ModEntry::Failed);
    }

    // Unpacked by our own reader into the scratch folder, counting what it
    // writes; whatever it wrote before a refusal goes with the scratch folder.
    const fs::path fresh = scratch / "unpacked";
    fs::create_directory(fresh, ec);
    const UnpackOutcome unpacked = unpackZip(bytes, fresh, g_workshopLimits);
    bytes.clear();
    bytes.shrink_to_fit();
    if (unpacked.result != UnpackResult::Unpacked || !treeSound(fresh, g_workshopLimits.unpackedBytes)) {
        reason = unpackRefusalText(unpacked.result);
        if (unpacked.result == UnpackResult::NotZip)
            std::fprintf(stderr, "[ModDownload] Not a zip archive: '%s'\n", url.c_str());
        else if (!reason.empty())
            std::fprintf(stderr, "[ModDownload] Refused archive entry '%s' (%s): '%s'\n", unpacked.entry.c_str(),
                         reason.c_str(), url.c_str());
        else
            std::fprintf(stderr, "[ModDownload] Unpacking failed: '%s'\n", url.c_str());
        failMessage(url, 1);
        return finish(ModEntry::Failed);
    }
    if (!fs::is_directory(fs::symlink_status(fresh / "linux", ec))) {
        std::fprintf(stderr, "[ModDownload] Extraction ok but platform dir missing: %s\n",
                     (target / "linux").string().c_str());
        failMessage(url, 1);
        return finish(ModEntry::Failed);
    }
    // Marked before it moves into place, so the package never stands
    // unmarked where the loader looks: its code runs only once the player
    // agrees on the title screens. No marker, no install.
    if (!writeConsentMarker(fresh)) {
        std::fprintf(stderr, "[ModDownload] Could not mark '%s' for the player's consent\n",
                     target.string().c_str());
        failMessage(url, 1);
        return finish(ModEntry::Failed);
    }
    if (!replaceFolder(fresh, target, scratch)) {
        failMessage(url, 1);
        return finish(ModEntry::Failed);
    }
    std::fprintf(stderr, "[ModDownload] Installed: '%s' -> '%s'\n", url.c_str(), target.string().c_str());
    return finish(ModEntry::Installed);
}
