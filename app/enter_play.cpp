#include "app/enter_play.h"

#include "ui/hud/quest_notices.h"
#include "core/logger.h"
#include "body/camera.h"
#include "world/world.h"

PlayKind playKindOf(const PlayChoice& c) {
    if (c.loadSave) return PlayKind::LoadSave;
    if (c.join) return PlayKind::Join;
    if (c.host) return PlayKind::Host;
    if (c.construct) return PlayKind::Construct;
    return PlayKind::NewWorld;
}

namespace {

std::string freshSavePath(const EnterPlayServices& s) { return s.newWorldSavePath(); }

// Loads a save and its side files. On success returns true and sets `loaded`
// when the NPC file was read as well.
bool loadSave(const std::string& path, Camera& camera, const EnterPlayServices& s, bool& loaded) {
    glm::vec3 pos(0.0f);
    if (!s.loadWorld(path, &pos)) return false;
    camera.position = pos;
    s.loadStructures(path);
    s.loadGuildBlocks(path);
    s.loadPanelBlocks(path);
    loaded = s.loadNpcs(path);
    s.loadPlayerFile(path);
    // The circuits first: their text carries shops too, which the shops
    // file then replaces.
    s.loadCircuits(path + ".circuits");
    s.loadPortals(path + ".portals");
    s.loadShops(path + ".shops");
    s.loadGeOffers(path + ".ge");
    s.loadCalendar(path + ".calendar");
    return true;
}

// The picked file stays as it is: the fresh world is saved elsewhere.
void divertFailedSave(const char* prefix, const std::string& picked, std::string& savePath,
                      const EnterPlayServices& s) {
    Logger::getInstance().error(prefix + picked);
    savePath = freshSavePath(s);
    std::string msg = "Could not load " + picked + ".";
    if (!savePath.empty()) msg += " This new world saves as " + savePath + ".";
    notifyFront(std::move(msg), 8.0f, 1.0f, 0.45f, 0.35f);
}

// The log's one line for the world a run goes into.
void logLoaded(const std::string& savePath) { Logger::getInstance().log("World loaded: " + savePath); }
void logCreated(const std::string& savePath, const WorldConfig& config) {
    Logger::getInstance().log("World created: " + savePath + " (seed " + std::to_string(config.seed) + ")");
}

}  // namespace

EnterPlayServices g_enterPlayServices;

EnterPlayResult enterPlay(const PlayChoice& choice, World& world, Camera& camera, std::string& savePath) {
    const EnterPlayServices& s = g_enterPlayServices;
    EnterPlayResult r;
    r.kind = playKindOf(choice);
    switch (r.kind) {
        case PlayKind::LoadSave:
            savePath = choice.loadPath;
            if (!loadSave(savePath, camera, s, r.loaded)) {
                r.loadFailed = true;
                divertFailedSave("Failed to load save: ", choice.loadPath, savePath, s);
                logCreated(savePath, world.config);
            } else {
                r.placedBySave = true;
                logLoaded(savePath);
            }
            break;
        case PlayKind::Join:
            savePath.clear();
            camera.position = glm::vec3(0.0f, 200.0f, 0.0f);
            break;
        case PlayKind::Host:
            if (!choice.hostPath.empty()) {
                savePath = choice.hostPath;
                if (!loadSave(savePath, camera, s, r.loaded)) {
                    r.loadFailed = true;
                    divertFailedSave("Failed to load host save: ", choice.hostPath, savePath, s);
                    logCreated(savePath, world.config);
                } else {
                    r.placedBySave = true;
                    logLoaded(savePath);
                }
            } else {
                world.config = choice.worldConfig;
                savePath = freshSavePath(s);
                logCreated(savePath, world.config);
            }
            break;
        case PlayKind::Construct:
            world.config = choice.worldConfig;
            world.config.flatWorld = true;
            savePath = CONSTRUCT_SAVE_PATH;
            camera.position = glm::vec3(0.0f, 100.0f, 0.0f);
            Logger::getInstance().log("Construct mode: " + savePath);
            break;
        case PlayKind::NewWorld:
            world.config = choice.worldConfig;
            savePath = freshSavePath(s);
            logCreated(savePath, world.config);
            break;
    }

    s.ensureWallet();

    if (!r.loaded) {
        // The spawn area is generated here, on this thread, before the first frame.
        for (int cx = -2; cx <= 1; ++cx)
            for (int cz = -2; cz <= 1; ++cz)
                s.ensureChunkGenerated(cx, cz);
        s.placeStory(false);
        r.spawnAreaBuilt = true;
    } else {
        s.placeStory(true);
    }

    // Only a world that starts here offers a starting companion: a hosted
    // save is a world already played (its companions are in its NPC file),
    // and hosting it again must not hand out another one each time. A save
    // that fails to load gives way to a fresh world, which is new.
    const bool hostsSave = r.kind == PlayKind::Host && !choice.hostPath.empty() && !r.loadFailed;
    if (r.kind != PlayKind::LoadSave && r.kind != PlayKind::Join && !hostsSave) {
        s.openCompanionPicker();
        r.pickerOpened = true;
        camera.firstMouse = true;
    }
    return r;
}
