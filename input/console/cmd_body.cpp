/*
 * Runs the console commands that act on the player's view and body: position, fly speed, walking,
 * game mode, teleport and health. Each handler takes its words from the CommandLine, checks the
 * global it needs for null and answers through the console. They change g_camera and g_player
 * directly, except that moving another player goes through runHostOwned into tpNotHere.
 */
#include <algorithm>
#include <cmath>

#include "core/game_globals.h"
#include "guilds/permissions.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "input/game_mode.h"
#include "items/player.h"
#include "world/world.h"

namespace {
// Beyond this a coordinate is no place in the world (block indices would overflow).
constexpr double MAX_COORD = 30000000.0;

const char* const TP_USAGE = "Usage: /tp <x> <y> <z>   or   /tp <name> <x> <y> <z>  (admin)";

// Reads three words in a row, starting at first. On false, out may already hold the earlier
// coordinates, so use it only after true.
bool readPosition(const CommandLine& c, size_t first, glm::vec3& out) {
    for (int i = 0; i < 3; ++i) {
        const auto v = parseNumber(c.word(first + i));
        if (!v || std::fabs(*v) > MAX_COORD) return false;
        out[i] = static_cast<float>(*v);
    }
    return true;
}

// Moving another player: to the given place, or to the one who typed it.
void tpNotHere(const CommandLine& c) {
    glm::vec3 to(0.0f);
    // Five words are the command, a name and three coordinates, so the position starts at word 2.
    // A shorter line names no place, and the branches below find the typist's own position.
    if (c.count() == 5) {
        // Checked before the line came here; a line that reaches this some
        // other way still moves nobody to a place it did not name.
        if (!readPosition(c, 2, to)) {
            consoleLog(TP_USAGE);
            return;
        }
    } else if (c.actorEye) {
        // The typist's own eye comes before this machine's camera, so a joined player brings the
        // target to themselves and not to the host.
        to = *c.actorEye;
    } else if (c.remote) {
        // Stopping here keeps a remote line from falling through to the host's camera, which is
        // not where its sender stands.
        consoleLog(UNKNOWN_POSITION);
        return;
    } else if (g_camera) {
        to = g_camera->position;
    } else {
        consoleLog("No camera.");
        return;
    }
    consoleLog(Permissions::get().cmdTp(c.actor, c.word(1), to.x, to.y, to.z));
}
}  // namespace

void cmdPos(const CommandLine&) {
    if (!g_camera) {
        consoleLog("No camera.");
        return;
    }
    const glm::vec3 p = g_camera->position;
    answerf("Position: %.1f / %.1f / %.1f", p.x, p.y, p.z);
}

void cmdSpeed(const CommandLine& c) {
    if (!g_camera) {
        consoleLog("No camera.");
        return;
    }
    if (c.count() < 2) {
        answerf("Current speed: %.1f  (default 30)", g_camera->flySpeed);
        return;
    }
    const auto v = parseNumber(c.word(1));
    if (!v) {
        consoleLog("Invalid speed value.");
        return;
    }
    // Values outside the range are pulled in rather than refused: 0 becomes 1 and 900 becomes 500.
    // The answer prints the stored speed, so the player sees the limit at work.
    g_camera->flySpeed = static_cast<float>(std::clamp(*v, 1.0, 500.0));
    answerf("Speed set to %.1f", g_camera->flySpeed);
}

void cmdFly(const CommandLine&) {
    if (!g_camera) {
        consoleLog("No camera.");
        return;
    }
    // Read before the switch, because both the new state and the message are worked out from the
    // old one.
    const bool wasWalking = g_camera->walking;
    g_camera->setWalking(!wasWalking, g_world);
    consoleLog(wasWalking ? "Fly mode ON" : "Fly mode OFF (walking)");
}

void cmdGameMode(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Current gamemode: " + g_gameMode);
        consoleLog("Usage: /gm <c|s|n|creative|survival|navigator> [player]");
        return;
    }
    const std::string mode = lowerAscii(c.word(1));
    // NONE stands for a word that matched nothing and is turned away below, so the default case of
    // the later switch can only mean NAVIGATOR.
    enum { NONE, CREATIVE, SURVIVAL, NAVIGATOR } m = NONE;
    if (mode == "c" || mode == "creative" || mode == "1") m = CREATIVE;
    else if (mode == "s" || mode == "survival" || mode == "0") m = SURVIVAL;
    else if (mode == "n" || mode == "navi" || mode == "navigator" || mode == "2") m = NAVIGATOR;
    if (m == NONE) {
        consoleLog("Invalid mode. Use: c (creative), s (survival), or n (navigator)");
        return;
    }
    // Giving your own name is accepted and works like giving none; the comparison is exact,
    // capitals included.
    if (c.count() >= 3 && c.word(2) != g_localUsername) {
        // No packet carries another player's mode: say so rather than pretend.
        consoleLog("Not supported: changing another player's mode");
        return;
    }
    switch (m) {
        case CREATIVE:
            enterCreativeMode();
            consoleLog("Gamemode set to CREATIVE. Press I to open creative inventory.");
            break;
        case SURVIVAL:
            enterSurvivalMode();
            consoleLog("Gamemode set to SURVIVAL.");
            break;
        default:
            enterNavigatorMode();
            consoleLog("Gamemode set to NAVIGATOR. Float freely; Tab to return.");
            break;
    }
}

void cmdTp(const CommandLine& c) {
    const size_t n = c.count();
    // Four words move the typist's own camera, with the coordinates from word 1.
    if (n == 4) {
        if (!c.privileged) {
            consoleLog(DENIED);
            return;
        }
        if (!g_camera) {
            consoleLog("No camera.");
            return;
        }
        glm::vec3 to;
        if (!readPosition(c, 1, to)) {
            consoleLog(TP_USAGE);
            return;
        }
        g_camera->position = to;
        // Without this the falling speed from the old place would carry on at the new one.
        g_camera->verticalVelocity = 0.0f;
        answerf("Teleported to %.1f / %.1f / %.1f", to.x, to.y, to.z);
        return;
    }
    glm::vec3 to;
    // Two words bring a player here, five send one to a place. The coordinates are read now only
    // to refuse a bad line before it is handed on; tpNotHere reads them again for the move.
    if (c.privileged && (n == 2 || (n == 5 && readPosition(c, 2, to)))) {
        // Moving another player is the host's work, through its online list.
        runHostOwned(c, tpNotHere);
        return;
    }
    consoleLog(TP_USAGE);
}

void cmdHeal(const CommandLine&) {
    if (!g_player) {
        consoleLog("No player object.");
        return;
    }
    g_player->hp = g_player->maxHp;
    consoleLog("HP restored.");
}

void cmdKill(const CommandLine&) {
    if (!g_player) {
        consoleLog("No player object.");
        return;
    }
    g_player->hp = 0.0f;
    // The cause is replaced together with the health, so an earlier attacker does not stay on
    // record for this death.
    g_player->lastHurtBy = {DamageSource::Command, {}};
    consoleLog("You died.");
}
