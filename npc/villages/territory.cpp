#include "npc/villages/territory.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "net/chat.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "net/chat.h"
#include "world/world.h"

ObeliskCapture g_obeliskCapture;

namespace {

glm::vec3 s_captureStartPos{0.0f};

std::optional<GuildRef> playerGuild() {
    return g_interactHooks.guildOf(g_localUsername);
}

// The obelisk, if it still stands, becomes the guild's: its colour and a
// gain in influence come from the guild's own record when there is one.
void claimObelisk(World& world, glm::ivec3 cell, const GuildRef& guild) {
    World::ObeliskData owned;
    owned.ownerGuildId = guild.id;
    owned.guildName = guild.name;
    if (Guild* g = GuildManager::get().findById(guild.id)) {
        owned.color = g->color;
        g->influence += 10.0f;
    }
    world.setObelisk(cell, owned);
    char line[120];
    std::snprintf(line, sizeof line, "[%s] has captured an obelisk! Territory claimed.", guild.name.c_str());
    notifyFront(line, 6.0f, 0.3f, 1.0f, 0.5f);
    if (g_inputHooks.sendChat) g_inputHooks.sendChat(CHAT_SHOUT, line, "");
}

}  // namespace

bool inPvpZone(World& world, glm::vec3 feet) {
    // Generation threads register obelisks while the frame reads them.
    std::lock_guard<std::mutex> lk(world.registrationMutex);
    for (const auto& [cell, ob] : world.obelisks) {
        if (ob.ownerGuildId.empty()) continue;
        const float dx = static_cast<float>(cell.x) - feet.x, dz = static_cast<float>(cell.z) - feet.z;
        if (dx * dx + dz * dz <= 6400.0f) return true;
    }
    return false;
}

void updatePvpTerritory() {
    if (!g_world || !g_camera) return;
    g_pvpTerritory = inPvpZone(*g_world, g_camera->feet());
}

void updateObeliskCapture(float dt) {
    ObeliskCapture& cap = g_obeliskCapture;
    if (!g_world || !g_camera || !cap.active) return;
    const glm::vec3 feet = g_camera->feet();
    if (cap.seconds == 0.0f) s_captureStartPos = feet;
    const glm::vec3 d = feet - s_captureStartPos;
    if (glm::dot(d, d) > 1.0f) {
        cap.active = false;
        cap.seconds = 0.0f;
        notifyFront("Capture interrupted! You moved.", 3.0f, 1.0f, 0.4f, 0.2f);
        return;
    }
    const float before = cap.seconds;
    cap.seconds += dt;
    for (const float milestone : {10.0f, 20.0f}) {
        if (before >= milestone || cap.seconds < milestone) continue;
        char line[80];
        std::snprintf(line, sizeof line, "Channeling... %.0f/30s", cap.seconds);
        notifyFront(line, 2.0f, 0.9f, 0.7f, 0.1f);
    }
    if (cap.seconds < 30.0f) return;
    cap.active = false;
    cap.seconds = 0.0f;
    // An obelisk broken while it was channelled is claimed by no one.
    if (g_world->getBlock(cap.block.x, cap.block.y, cap.block.z) != B_TERRITORY_OBELISK) return;
    if (const std::optional<GuildRef> guild = playerGuild()) claimObelisk(*g_world, cap.block, *guild);
}

void checkGuildGate(float dt) {
    if (!g_world || !g_camera) return;
    World& world = *g_world;
    Camera& cam = *g_camera;
    const glm::vec3 feet = cam.feet();
    const glm::ivec3 c(static_cast<int>(std::floor(feet.x)), static_cast<int>(std::floor(feet.y)),
                       static_cast<int>(std::floor(feet.z)));
    glm::ivec3 gate = c - glm::ivec3(0, 1, 0);
    if (world.getBlock(gate.x, gate.y, gate.z) != B_TERRITORY_GATE) {
        gate = c;
        if (world.getBlock(gate.x, gate.y, gate.z) != B_TERRITORY_GATE) return;
    }
    const GuildBlockData* owner = world.getGuildBlock(gate);
    if (!owner) return;  // a gate of no guild lets everyone through
    const std::optional<GuildRef> guild = playerGuild();
    if (guild && guild->id == owner->guildId) return;
    cam.position.x -= 3.0f * dt * cam.momentumX;
    cam.position.z -= 3.0f * dt * cam.momentumZ;
    cam.momentumX = cam.momentumZ = 0.0f;
    // Told again every frame the player leans on it, but as one line: a
    // notice each frame would fill every row of the list with this one.
    if (!g_questNotifs.empty() && g_questNotifs.front().text == "Blocked by guild gate!")
        g_questNotifs.front().secondsLeft = 2.0f;
    else
        notifyFront("Blocked by guild gate!", 2.0f, 1.0f, 0.3f, 0.2f);
}
