/*
 * Defines the shared results and hooks; lists start empty and flags false until a thread
 * publishes.
 */
#include "ui/workshop/workshop_results.h"

std::mutex g_fetchMtx;
std::vector<FeedEntry> g_fetchedFeed;
bool g_feedReady = false;
bool g_feedIsSample = false;
std::vector<ModEntry> g_fetchedMods;
bool g_modsReady = false;
bool g_modsAreSample = false;
std::vector<DlUpdate> g_dlUpdates;

WorkshopServerHooks g_workshopServerHooks;
