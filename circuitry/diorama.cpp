/*
 * Drives the diorama panel for the block at g_dioramaPos, which must be set before these calls.
 * Recordings live in Circuitry and captions in the world, both looked up by position; the toggle
 * starts or stops a recording, and only the owner's caption is saved on closing.
 */
#include "circuitry/diorama.h"

#include "circuitry/circuitry.h"
#include "core/notices.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "world/world.h"

const GhostReplay* dioramaRecorderAt(const Circuitry& c, glm::ivec3 pos) {
    const auto it = c.ghostReplays.find(pos);
    return it == c.ghostReplays.end() ? nullptr : &it->second;
}

void dioramaToggleRecording(Circuitry& c) {
    const GhostReplay* rec = dioramaRecorderAt(c, g_dioramaPos);
    if (rec && rec->recording) {
        // Read before the stop, while rec still shows the recording as it was made.
        const bool recorded = !rec->frames.empty();
        c.stopGhostRecord(g_dioramaPos);
        // An empty recording starts no playback: saying it is replayed would mislead.
        if (recorded) notifyFront("Ghost recording saved — replay active at diorama.", 3.0f, 0.7f, 0.5f, 1.0f);
        else notifyFront("Nothing was recorded — move around while recording.", 3.0f, 1.0f, 0.6f, 0.3f);
    } else {
        c.startGhostRecord(g_dioramaPos);
        notifyFront("Ghost recording started — move around to record!", 3.0f, 1.0f, 0.4f, 0.4f);
    }
}

void closeDioramaPanel() {
    g_dioramaOpen = false;
    updateCursorMode();
}

void dioramaSaveAndClose() {
    if (g_dioramaIsOwner && g_world) {
        if (const World::DioramaData* d = g_world->getDiorama(g_dioramaPos)) {
            // Changes a copy of the whole record, so the diorama's other data survives the write.
            World::DioramaData updated = *d;
            updated.caption = g_dioramaCaptionBuf;
            g_world->setDiorama(g_dioramaPos, updated);
        }
    }
    closeDioramaPanel();
}
