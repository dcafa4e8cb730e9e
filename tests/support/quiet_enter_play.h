#pragma once
#include <string>

#include "app/enter_play.h"

// Entering play as tests without the whole game need it: no save loads (its
// world and NPC file count as unread), a fresh world gets no path, and every
// other step does nothing. A test sets the steps it watches afterwards.
inline EnterPlayServices quietEnterPlay() {
    EnterPlayServices s;
    s.loadWorld = [](const std::string&, glm::vec3*) { return false; };
    s.loadStructures = [](const std::string&) {};
    s.loadGuildBlocks = [](const std::string&) {};
    s.loadPanelBlocks = [](const std::string&) {};
    s.loadNpcs = [](const std::string&) { return false; };
    s.loadPlayerFile = [](const std::string&) { return false; };
    s.loadCircuits = [](const std::string&) {};
    s.loadPortals = [](const std::string&) {};
    s.loadShops = [](const std::string&) {};
    s.loadGeOffers = [](const std::string&) {};
    s.loadCalendar = [](const std::string&) {};
    s.newWorldSavePath = [] { return std::string(); };
    s.ensureWallet = [] {};
    s.ensureChunkGenerated = [](int, int) {};
    s.placeStory = [](bool) {};
    s.openCompanionPicker = [] {};
    return s;
}

// Enters play with `steps` in g_enterPlayServices, and puts the game's own
// back afterwards.
inline EnterPlayResult enterPlayWith(const EnterPlayServices& steps, const PlayChoice& choice, World& world,
                                     Camera& camera, std::string& savePath) {
    g_enterPlayServices = steps;
    const EnterPlayResult r = enterPlay(choice, world, camera, savePath);
    g_enterPlayServices = EnterPlayServices{};
    return r;
}
