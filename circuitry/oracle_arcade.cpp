/*
 * Puts the program made from an oracle's reply into the first free script terminal near the oracle
 * and leaves the outcome in g_oracleResponse. The waiting flag drops first, so the wait ends even
 * when no terminal is found.
 */
#include "circuitry/oracle_arcade.h"

#include "circuitry/circuitry.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "story/arcade_generation.h"
#include "world/world.h"

void oracleArcadeReply(glm::ivec3 o, const std::string& reply) {
    g_oracleWaiting = false;
    World* w = g_world;
    if (w) {
        Circuitry& c = Circuitry::get();
        for (int x = o.x - 5; x <= o.x + 5; ++x)
            for (int z = o.z - 5; z <= o.z + 5; ++z)
                for (int y = o.y - 3; y <= o.y + 3; ++y) {
                    // Heights outside 0 to 255 are skipped: an oracle at y 1 searches 0 to 4.
                    if (y < 0 || y > 255 || w->getBlock(x, y, z) != B_SCRIPT_TERMINAL) continue;
                    // A player's own program is never written over.
                    auto it = c.scriptSources.find(glm::ivec3(x, y, z));
                    if (it != c.scriptSources.end() && !it->second.empty()) continue;
                    c.scriptSources[glm::ivec3(x, y, z)] = arcadeProgramFromReply(reply);
                    g_oracleResponse = "Arcade game ready! Load it at a Script Terminal.";
                    return;
                }
    }
    g_oracleResponse = "No empty Script Terminal nearby.";
}
