/*
 * Points the workshop screen's three server hooks at the functions that do the fetching and
 * downloading.
 */
#include "app/workshop_wiring.h"

#include "ui/workshop/workshop_results.h"
#include "ui/workshop/workshop_server.h"

void installWorkshopServer() {
    g_workshopServerHooks.fetchFeed = fetchWorkshopFeed;
    g_workshopServerHooks.fetchMods = fetchWorkshopMods;
    g_workshopServerHooks.downloadMod = downloadWorkshopMod;
}
