#include "app/shutdown.h"

#include <cstdio>

namespace {
void run(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

bool runShutdown(const ShutdownSteps& s, bool serverFilesLoaded, const std::string& savePath) {
    run(s.deleteMapTextures);
    run(s.unloadMods);
    run(s.releaseCircuitryGL);
    run(s.releaseCreatureGL);
    run(s.stopSound);
    // A process that never loaded the server files must not replace them
    // with its own empty tables.
    if (serverFilesLoaded) {
        run(s.writeReputation);
        run(s.saveBlockClaims);
    }
    run(s.putAwayCarried);
    const bool saved = savePath.empty() || !s.saveGame || s.saveGame();
    if (!saved) std::fprintf(stderr, "Saving at exit failed: could not write %s\n", savePath.c_str());
    run(s.releaseFrameGL);
    // Workers and peers go before the libraries they use.
    run(s.stopDetachedWork);
    run(s.closeNetwork);
    run(s.deinitNetworkLibrary);
    run(s.terminateWindowSystem);
    return saved;
}
