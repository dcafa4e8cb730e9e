#include "mods/mod_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>

#include "core/user_mods_folder.h"

namespace fs = std::filesystem;

ModLoader& ModLoader::get() {
    // Built on first use by whichever thread asks first (the mesh threads ask too).
    static ModLoader loader;
    return loader;
}

namespace {

// HOME unset (or empty): the working folder stands in for the per-user folder.
const char* homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : nullptr;
}

std::string homeConfig(const char* leaf) {
    const char* home = homeDir();
    if (!home) return leaf;
    return (fs::path(home) / ".config" / "Brackenhold" / leaf).string();
}

void createFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);  // a folder we cannot make is simply not searched
}

bool isModLibrary(const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && e.path().extension() == ".so";
}

}  // namespace

std::vector<std::string> ModLoader::modFolders() {
    std::vector<std::string> out;
    if (homeDir()) out.push_back(userModsFolder());
    out.push_back("mods");
    return out;
}

std::string ModLoader::dataFilePathForHome() { return homeConfig("moddata") + "/moddata.txt"; }

ModAPI ModLoader::hostTable() {
    ModAPI api;
    std::memset(&api, 0, sizeof api);
    api.registerBlock = s_registerBlock;
    api.registerItem = s_registerItem;
    api.registerRecipe = s_registerRecipe;
    api.registerCommand = s_registerCommand;
    api.registerGuiPanel = s_registerGuiPanel;
    api.logMsg = s_logMsg;
    api.getBlock = s_getBlock;
    api.setBlock = s_setBlock;
    api.spawnHologram = s_spawnHologram;
    api.explodeAt = s_explodeAt;
    api.spawnNPC = s_spawnNPC;
    api.killNPC = s_killNPC;
    api.getNPCCount = s_getNPCCount;
    api.getNPCPos = s_getNPCPos;
    api.setNPCPos = s_setNPCPos;
    api.getNPCHP = s_getNPCHP;
    api.setNPCHP = s_setNPCHP;
    api.setNPCCompanion = s_setNPCCompanion;
    api.getPlayerPos = s_getPlayerPos;
    api.setPlayerPos = s_setPlayerPos;
    api.getPlayerHP = s_getPlayerHP;
    api.setPlayerHP = s_setPlayerHP;
    api.getPlayerMana = s_getPlayerMana;
    api.setPlayerMana = s_setPlayerMana;
    api.getSkillLevel = s_getSkillLevel;
    api.addXP = s_addXP;
    api.getTotalLevel = s_getTotalLevel;
    api.giveItem = s_giveItem;
    api.removeItem = s_removeItem;
    api.getItemCount = s_getItemCount;
    api.broadcastChat = s_broadcastChat;
    api.showTitle = s_showTitle;
    api.playSound = s_playSound;
    api.openGuiPanel = s_openGuiPanel;
    api.closeGuiPanel = s_closeGuiPanel;
    api.createWaypoint = s_createWaypoint;
    api.removeWaypoint = s_removeWaypoint;
    api.getDayTime = s_getDayTime;
    api.getSeason = s_getSeason;
    api.getWeather = s_getWeather;
    api.setWeather = s_setWeather;
    api.saveData = s_saveData;
    api.loadData = s_loadData;
    api.isMultiplayer = s_isMultiplayer;
    api.isServer = s_isServer;
    api.sendModPacket = s_sendModPacket;
    api.getLocalUsername = s_getLocalUsername;
    return api;
}

void ModLoader::loadAll() {
    const std::string dataFile = dataFilePathForHome();
    createFolder(fs::path(dataFile).parent_path().string());
    dataFilePath = dataFile;
    readDataFile();

    const std::vector<std::string> folders = modFolders();
    // The per-user folder is where the workshop installs mods, so it is made
    // ready; the working folder gets no empty "mods" of ours.
    if (folders.size() > 1) createFolder(folders.front());
    awaitingConsent.clear();
    seenLibraries_.clear();
    blockRegistrationOpen = true;
    for (const std::string& f : folders) loadFolder(f);
    blockRegistrationOpen = false;
}

namespace {

// Anything under the marker's name counts, and so does a marker we cannot
// even look at: only a package we know to be unmarked loads unasked.
bool awaitsConsent(const fs::path& package) {
    std::error_code ec;
    return fs::symlink_status(package / kAwaitingConsentMarker, ec).type() != fs::file_type::not_found;
}

}  // namespace

void ModLoader::loadFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec) || ec) return;
    // One walk of the folder's entries in listing order: its own libraries,
    // and the "linux" folders of its packages (folders holding "linux"),
    // whose own sub-folders are never walked.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        if (isModLibrary(e)) {
            loadLibraryOnce(e.path().string());
            continue;
        }
        std::error_code dec;
        if (!e.is_directory(dec)) continue;
        const fs::path libs = e.path() / "linux";
        if (!fs::is_directory(libs, dec)) continue;
        if (awaitsConsent(e.path())) {
            // Fetched from the network and not yet agreed to: the title
            // screens ask the player before any of its code runs.
            awaitingConsent.push_back(WaitingPackage{e.path().filename().string(), e.path().string()});
            std::fprintf(stderr, "[ModLoader] Waiting for the player's consent: %s (%s)\n",
                         e.path().filename().string().c_str(), e.path().string().c_str());
            continue;
        }
        loadLibrariesIn(libs.string());
    }
}

void ModLoader::loadLibrariesIn(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (isModLibrary(*it)) loadLibraryOnce(it->path().string());
}

void ModLoader::loadLibraryOnce(const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    // Marked before the attempt: a copy that fails still hides later ones.
    if (std::find(seenLibraries_.begin(), seenLibraries_.end(), file) != seenLibraries_.end()) return;
    seenLibraries_.push_back(file);
    loadMod(path);
}

bool ModLoader::consentToPackage(const std::string& path) {
    const auto it = std::find_if(awaitingConsent.begin(), awaitingConsent.end(),
                                 [&](const WaitingPackage& p) { return p.path == path; });
    if (it == awaitingConsent.end()) return false;
    awaitingConsent.erase(it);
    std::error_code ec;
    fs::remove(fs::path(path) / kAwaitingConsentMarker, ec);
    // The player said yes: the package loads now even so, and is asked about
    // again at the next start.
    if (ec)
        std::fprintf(stderr, "[ModLoader] Could not remove the consent marker of %s: %s\n", path.c_str(),
                     ec.message().c_str());
    // Still on the title screens: no world is meshed yet, so the block
    // registry may grow as it does during loadAll.
    const bool wasOpen = blockRegistrationOpen;
    blockRegistrationOpen = true;
    loadLibrariesIn((fs::path(path) / "linux").string());
    blockRegistrationOpen = wasOpen;
    return true;
}

bool ModLoader::skipPackage(const std::string& path) {
    const auto it = std::find_if(awaitingConsent.begin(), awaitingConsent.end(),
                                 [&](const WaitingPackage& p) { return p.path == path; });
    if (it == awaitingConsent.end()) return false;
    std::fprintf(stderr, "[ModLoader] Skipped for this run: %s\n", it->name.c_str());
    awaitingConsent.erase(it);
    return true;
}

void ModLoader::loadMod(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW);
    if (!handle) {
        const char* err = dlerror();
        std::fprintf(stderr, "[ModLoader] Failed to open %s: %s\n", path.c_str(), err ? err : "(unknown error)");
        return;
    }
    auto init = reinterpret_cast<ModInitFn>(dlsym(handle, "mod_init"));
    if (!init) {
        std::fprintf(stderr, "[ModLoader] No mod_init in %s\n", path.c_str());
        dlclose(handle);
        return;
    }
    ModAPI api = hostTable();
    {
        // The mod's data calls from mod_init go under the name it has written so far.
        CurrentMod scope(*this, &api);
        init(&api);
    }
    LoadedMod m;
    m.handle = handle;
    m.api = api;
    m.name = api.name ? api.name : "(unnamed)";
    std::fprintf(stderr, "[ModLoader] Loaded: %s v%s\n", m.name.c_str(), api.version ? api.version : "?");
    if (api.description) std::fprintf(stderr, "           %s\n", api.description);
    mods.push_back(std::move(m));
}

void ModLoader::unloadAll() {
    // Each record leaves the list before its library closes, so a hook that a
    // later mod's onShutdown sets off never reaches a closed library.
    while (!mods.empty()) {
        const LoadedMod m = mods.front();
        if (m.api.onShutdown) {
            CurrentMod scope(*this, m.name);
            m.api.onShutdown();
        }
        mods.erase(mods.begin());
        if (m.handle) dlclose(m.handle);
    }
    commands.clear();  // their handlers lived in the closed libraries
    saveDataFile();
}

bool ModLoader::blockIsOpaque(uint16_t t) const {
    if (t < FIRST_BLOCK) return false;
    const size_t k = t - FIRST_BLOCK;
    return k < blocks.size() && blocks[k].opaque != 0;
}

std::string ModLoader::dispatchCommand(const std::string& name, const std::string& args) {
    const auto it = commands.find(name);
    if (it == commands.end()) return {};
    const Command c = it->second;  // the handler may register commands itself
    char* reply;
    {
        CurrentMod scope(*this, c.owner);
        reply = c.handler(args.c_str());
    }
    if (!reply) return {};
    std::string out(reply);
    std::free(reply);
    return out;
}

std::string ModLoader::currentModName() const {
    if (initTable_) return initTable_->name ? initTable_->name : "(unnamed)";
    return current_;
}
