/*
 * Ties the NPC manager to the save routine through a stored callback, and on load turns the file's
 * status into one yes or no.
 */
#include "npc/npc_file_hooks.h"

#include <cstdio>

#include "core/notices.h"
#include "npc/npc_manager.h"
#include "world/save_all.h"

void installNpcFileHooks(NPCManager& m) {
    // The hook keeps this bare pointer, so the manager must outlive it.
    NPCManager* npcs = &m;
    g_saveHooks.saveNPCs = [npcs](const std::string& file) { return npcs->saveNPCs(file); };
}

bool loadNpcFileOfSave(NPCManager& npcs, const std::string& savePath) {
    using S = NPCManager::NpcFileStatus;
    const S s = npcs.loadNPCFile(savePath);
    if (s == S::Rejected || s == S::Damaged) {
        std::fprintf(stderr, "NPC file %s.npcs %s\n", savePath.c_str(),
                     s == S::Rejected ? "is not an NPC file; its NPCs were not loaded"
                                      : "is damaged; only the NPCs read whole were loaded");
        notifyFront("The NPC file of this save is damaged: some NPCs may be missing.", 8.0f, 1.0f, 0.45f, 0.35f);
    }
    // A missing file also gives false, but without a report.
    return s == S::Loaded;
}
