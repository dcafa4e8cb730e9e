/*
 * Writes a world and its side files one after another, going through World's own writers first and
 * then the installed hooks. Each side file is tried whatever happened to the ones before it, and a
 * failure goes through failed to the log and to reportFailure. Only the world file decides the
 * returned bool. saveRunningGame feeds the same routine from the globals, while newWorldSavePath
 * uses none of this state and just looks for a free path.
 */
#include "world/save_all.h"

#include <filesystem>

#include "core/game_globals.h"
#include "core/logger.h"
#include "world/world.h"

// Every hook starts with a callable default, so the calls below test none for emptiness;
// std::function throws if an empty one is called.
SaveAllHooks g_saveHooks;
bool g_serverFilesLoaded = false;

namespace {
void failed(const std::string& savePath, const char* what) {
    Logger::getInstance().error(std::string("Save failed: ") + what + " was not written for " + savePath);
    g_saveHooks.reportFailure(savePath, what);
}

// arg is what the hook receives, a file or a directory; savePath only names the world in the
// failure report.
void step(const std::function<bool(const std::string&)>& hook, const std::string& arg, const std::string& savePath,
          const char* what) {
    if (!hook(arg)) failed(savePath, what);
}
}  // namespace

bool saveEverything(const std::string& savePath, World& world, glm::vec3 fallbackPos) {
    if (savePath.empty()) return false;  // a joined game saves nothing
    glm::vec3 pos = fallbackPos;
    if (auto p = g_saveHooks.playerPosition()) pos = *p;
    const bool worldOk = world.save(savePath, pos.x, pos.y, pos.z);
    // A failed world file is the routine's result; each caller tells the player.
    if (!worldOk) Logger::getInstance().error("Save failed: the world file was not written for " + savePath);
    if (!world.saveStructures(savePath)) failed(savePath, "the structures file");
    if (!world.saveGuildBlocks(savePath)) failed(savePath, "the guild blocks");
    if (!world.savePanelBlocks(savePath)) failed(savePath, "the billboards, action blocks and dioramas");
    step(g_saveHooks.saveNPCs, savePath + ".npcs", savePath, "the NPC file");
    step(g_saveHooks.savePlayer, savePath + ".player", savePath, "the player file");
    if (g_serverFilesLoaded) {
        // This group gets a fixed directory instead of a name built from savePath, so the argument
        // is the same whichever world is saved.
        step(g_saveHooks.saveGuilds, "saves", savePath, "the guild registry");
        // Beside the shutdown's write: a crash keeps what the last save had.
        step(g_saveHooks.saveReputation, "saves", savePath, "the reputation file");
        step(g_saveHooks.saveClaims, "saves", savePath, "the block claims");
        step(g_saveHooks.saveGroups, "saves", savePath, "the permission groups");
    }
    step(g_saveHooks.saveShops, savePath + ".shops", savePath, "the shops");
    step(g_saveHooks.saveCircuits, savePath + ".circuits", savePath, "the computers and circuits");
    step(g_saveHooks.savePortals, savePath + ".portals", savePath, "the portals and gateways");
    step(g_saveHooks.saveGEOffers, savePath + ".ge", savePath, "the exchange offers");
    step(g_saveHooks.saveCalendar, savePath + ".calendar", savePath, "the calendar");
    if (worldOk) Logger::getInstance().log("World saved: " + savePath);
    return worldOk;
}

bool saveRunningGame() {
    if (!g_savePath || !g_mainWorld) return false;
    // The game always knows the player's feet (g_saveHooks.playerPosition), so
    // the fallback is only there for the routine's own contract.
    return saveEverything(*g_savePath, *g_mainWorld, glm::vec3(0.0f));
}

std::string newWorldSavePath(const std::string& worldName, std::time_t now, const std::string& dir) {
    // With an error_code a failed creation does not throw, and a path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string name;
    // "My World!" becomes "My_World". Bytes outside the kept ASCII set vanish, so a name made only
    // of them ends up empty and takes the "world_" branch below.
    for (char ch : worldName) {
        if (ch == ' ') ch = '_';
        const bool keep = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                          ch == '-' || ch == '_';
        if (keep) name += ch;
    }
    char stamp[32] = "";
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    // Links are not followed, so a dangling one counts as taken. So does a status that cannot be
    // read, since its type is none rather than not_found.
    auto taken = [](const std::string& p) {
        std::error_code e;
        return std::filesystem::symlink_status(p, e).type() != std::filesystem::file_type::not_found;
    };
    std::string base;
    if (name.empty()) {
        base = dir + "/world_" + stamp;
    } else {
        base = dir + "/" + name;
        if (taken(base + ".vxl")) base += std::string("_") + stamp;
    }
    // base stays unchanged in the loop, so suffixes replace each other: "_2", then "_3", not
    // "_2_3".
    std::string path = base + ".vxl";
    // Bounded: a folder that cannot be read must not hang the menu.
    for (int n = 2; taken(path) && n < 100000; ++n) path = base + "_" + std::to_string(n) + ".vxl";
    return path;
}
