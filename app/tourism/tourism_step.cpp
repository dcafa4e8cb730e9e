#include "app/tourism/tourism_step.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "items/vault_coins.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {
constexpr NPCRole TOURIST = 8, MENTOR = 10;
float s_touristCoinAccum = 0.0f;
std::string s_lastShownTip;

bool bySight(World& world, int x, int y, int z) {
    for (int bx = x - 6; bx <= x + 6; ++bx)
        for (int bz = z - 6; bz <= z + 6; ++bz) {
            const BlockType b = world.getBlock(bx, y, bz);
            if (b == B_EXHIBIT_DIORAMA || b == B_ARCADE_CABINET) return true;
        }
    return false;
}
}  // namespace

ModFrameSteps g_modFrameSteps;

int payTourists(const NPCManager& npcs, World& world) {
    int count = 0;
    for (const NPC& n : npcs.npcs) {
        if (n.dead || n.role != TOURIST) continue;
        const int y = static_cast<int>(n.pos.y);
        if (y < 0 || y > 255) continue;
        // Only the tourist's own height is looked at.
        if (bySight(world, static_cast<int>(n.pos.x), y, static_cast<int>(n.pos.z))) ++count;
    }
    g_vaultCoins += count;
    if (count >= 3) notifyFront("Tourism income: +" + std::to_string(count) + " coins", 2.5f, 1.0f, 0.9f, 0.3f);
    return count;
}

void showMentorTip(const NPCManager& npcs, const glm::vec3& eye) {
    for (const NPC& n : npcs.npcs) {
        // A tip is fresh for its first seconds: the timer starts at 28 or more.
        if (n.dead || n.role != MENTOR || n.lastAdvice.empty() || n.adviceTimer <= 26.0f) continue;
        if (glm::distance(n.pos, eye) >= 12.0f || n.lastAdvice == s_lastShownTip) continue;
        s_lastShownTip = n.lastAdvice;
        const std::string speaker = n.name.empty() ? "Mentor" : n.name;
        notifyFront(speaker + ": \"" + n.lastAdvice + "\"", 5.0f, 1.0f, 0.95f, 0.5f);
    }
}

void tourismAndModFramesStep(float dt, bool hosting) {
    if (g_npcs) {
        // The minute runs only while there are visitors, and a payout starts
        // the next one whole: time piled up without them, or without a world
        // to look at, never pays several times over.
        const bool visitors = std::any_of(g_npcs->npcs.begin(), g_npcs->npcs.end(),
                                          [](const NPC& n) { return !n.dead && n.role == TOURIST; });
        if (visitors) s_touristCoinAccum += dt;
        if (s_touristCoinAccum >= 60.0f && g_world) {
            s_touristCoinAccum = 0.0f;
            payTourists(*g_npcs, *g_world);
        }
        if (g_camera) showMentorTip(*g_npcs, g_camera->eye());
    }
    g_modFrameSteps.modsFrame(dt);
    if (hosting) g_modFrameSteps.modsServerTick(dt);
}

void resetTourismStep() {
    s_touristCoinAccum = 0.0f;
    s_lastShownTip.clear();
}
