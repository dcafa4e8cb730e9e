/*
 * Turns one block change by the local player into a single-cell request for applyEdits and maps
 * the verdict onto EditResult. playerEdit shows no message itself; localPlayerMayBuild lets a
 * caller test permission beforehand, and notifyProtected shows the refusal.
 */
#include "input/block_edit.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "edit/world_edit.h"
#include "world/world.h"

const char* const PROTECTED_BREAK_TEXT = "This area is protected.";
const char* const PROTECTED_PLACE_TEXT = "This area is protected. Ask the owner to /home invite you.";

bool localPlayerMayBuild(glm::ivec3 cell) { return editPermitted(g_localUsername, cell); }

void notifyProtected(bool placing) {
    if (placing) notifyFront(PROTECTED_PLACE_TEXT, 3.0f, 1.0f, 0.3f, 0.2f);
    else notifyFront(PROTECTED_BREAK_TEXT, 2.0f, 1.0f, 0.3f, 0.2f);
}

EditResult playerEdit(World& world, glm::ivec3 cell, BlockType block, const EditOptions& opt) {
    EditRequest req;
    req.actor = g_localUsername;
    req.playerActs = true;
    req.ownClick = true;
    req.handlesRecords = true;  // the break and place clicks look after the records themselves
    req.checkProtection = opt.checkProtection;
    req.checkBodies = opt.checkBodies;
    // The request carries one cell, so its verdict is element 0. Verdicts other than the three
    // refusals come back as Done, so a new kind of refusal needs its own case here.
    switch (applyEdits(world, req, {CellEdit{cell, block, opt.meta}})[0]) {
        case EditVerdict::Outside: return EditResult::Outside;
        case EditVerdict::Protected: return EditResult::Protected;
        case EditVerdict::Body: return EditResult::Body;
        default: return EditResult::Done;
    }
}

EditResult playerPourWater(World& world, glm::ivec3 cell) { return playerEdit(world, cell, B_WATER); }
