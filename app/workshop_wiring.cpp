#include "app/workshop_wiring.h"

#include <cstdlib>

#include "ui/workshop/workshop_jobs.h"
#include "ui/workshop/workshop_results.h"
#include "ui/workshop/workshop_server.h"

void installWorkshopServer() {
    g_workshopServerHooks.fetchFeed = fetchWorkshopFeed;
    g_workshopServerHooks.fetchMods = fetchWorkshopMods;
    g_workshopServerHooks.downloadMod = downloadWorkshopMod;
    // Registered after the published lists were built, so it runs before
    // they are destroyed, whichever way the program ends.
    static bool registered = false;
    if (!registered) registered = std::atexit(workshopStopJobs) == 0;
}
