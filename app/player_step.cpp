/*
 * Moves the local player through one frame and books what the movement earned. playerStep rebuilds
 * the walking speed, runs the half-second checks for spores and locked homes, then moves the body
 * and counts steps and chunks from the result. The order matters: the speed is set before the
 * keyboard moves the body, and an ejection comes before the start point is taken. The timers are
 * file-wide and keep their values until resetPlayerStepState clears them.
 */
#include "app/player_step.h"

#include <cmath>

#include "app/frame_steps.h"
#include "app/home_host.h"
#include "ui/hud/quest_notices.h"
#include "core/block_cell.h"
#include "core/game_globals.h"
#include "guilds/home_claim.h"
#include "guilds/home_data.h"
#include "body/camera.h"
#include "items/upkeep/conditions.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "items/achievements.h"
#include "items/equipment.h"
#include "items/game_stats.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "ui/pause/pause_menu.h"
#include "world/world.h"

PlayerStepCalls g_playerStepCalls;

namespace {

// The two check timers count down, so from zero they fire on the first step; s_movFireTimer counts
// up and first fires after half a second.
float s_sporeCheckTimer = 0.0f;
float s_lockCheckTimer = 0.0f;
float s_movFireTimer = 0.0f;

float walkSpeedMultiplier(const Camera& cam) {
    float m = 1.0f;
    // The factors stack: a full blizzard gives 0.65, and water without flippers then makes it 0.65
    // x 0.7 = 0.455 at a moveSpeed of 1.
    m -= 0.35f * g_playerStepCalls.blizzardStrength();
    if (g_player) m *= g_player->stats.moveSpeed;
    if (cam.inWater) {
        const bool flippers = g_equipment && g_equipment->filled(SLOT_FEET) &&
                              g_equipment->slots[SLOT_FEET].item == IT_FLIPPER_BOOTS;
        m *= flippers ? 1.4f : 0.7f;
    }
    return m;
}

// Searches a box of 17 x 7 x 17 cells, up to 2023 block lookups, and stops at the first cap.
bool nearGiantMushroom(const Camera& cam, World& world) {
    const int px = blockCell(cam.position.x), py = blockCell(cam.position.y), pz = blockCell(cam.position.z);
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const int y = py + dy;
            if (y < 0 || y > 255) continue;
            for (int dz = -8; dz <= 8; ++dz)
                if (world.getBlock(px + dx, y, pz + dz) == B_GIANT_MUSHROOM_CAP) return true;
        }
    return false;
}

void ejectFromLockedHomes(Camera& cam) {
    const glm::ivec3 at(blockCell(cam.position.x), blockCell(cam.position.y), blockCell(cam.position.z));
    for (const auto& [owner, home] : g_homes) {
        if (!home.locked || !insideHome(home, at)) continue;
        const std::vector<std::string> guests = g_playerStepCalls.groupMembers(home.guestGroup);
        if (mayStayInHome(owner, g_localUsername, guests)) continue;
        // Out past the area's low corner; the body keeps its walking state.
        const glm::vec3 feet = lockedHomeExit(g_world, home, cam.feet().y);
        // position - feet() is the camera's offset from the feet, kept so that the feet land on
        // the exit.
        cam.position = feet + (cam.position - cam.feet());
        cam.verticalVelocity = 0.0f;
        notifyBack(lockedHomeText(owner), 4.0f, 1.0f, 0.4f, 0.2f);
        // `at` still holds the place before the move, so one ejection ends the check; the next one
        // runs half a second later.
        return;
    }
}

// True stops keyboard movement and gravity alike in playerStep. Chat and text fields are not
// listed: they set keysTyping instead, and gravity goes on for a walking body.
bool controlsTaken() {
    const InputHooks& h = g_inputHooks;
    if (g_inventory && g_inventory->creativeOpen) return true;
    if (g_playerInv && g_playerInv->open) return true;
    if (screenStack().isOpen(ScreenId::Terminal) || h.placedCameraView()) return true;
    if (g_pauseMenuOpen || g_mapOpen || g_arcadeActive) return true;
    return g_playerStepCalls.riding();
}

void testWalkingAchievements() {
    const int64_t thresholds[] = {999, 9999, 99999, 999999};
    for (int i = 0; i < 4; ++i) {
        // Thresholds rise, so the first one missed ends the loop. At 12000 steps ids 20 and 21 are
        // unlocked and 99999 stops it; ids already reached are passed again at each later call.
        if (!(g_stats.stepsTaken > thresholds[i])) break;
        unlockAchievement(20 + i);
    }
}

void testChunkAchievements() {
    const int64_t thresholds[] = {99, 999};
    for (int i = 0; i < 2; ++i) {
        if (!(g_stats.chunksTraversed > thresholds[i])) break;
        unlockAchievement(24 + i);
    }
}

}  // namespace

void resetPlayerStepState() {
    s_sporeCheckTimer = 0.0f;
    s_lockCheckTimer = 0.0f;
    s_movFireTimer = 0.0f;
}

void playerStep(float dt) {
    if (!g_camera) return;
    Camera& cam = *g_camera;

    // 1-3. Walking-speed multiplier, rebuilt from scratch every frame.
    cam.walkSpeedMul = walkSpeedMultiplier(cam);
    s_sporeCheckTimer -= dt;
    if (s_sporeCheckTimer <= 0.0f) {
        s_sporeCheckTimer = 0.5f;
        if (g_world && nearGiantMushroom(cam, *g_world)) cam.slowTimer = 10.0f;
    }
    if (cam.slowTimer > 0.0f) {
        cam.slowTimer -= dt;
        // The frame that takes the timer below zero is no longer slowed.
        if (cam.slowTimer < 0.0f)
            cam.slowTimer = 0.0f;
        else
            cam.walkSpeedMul *= 0.7f;
    }
    if (g_player) cam.walkSpeedMul = statusWalkMultiplier(*g_player, cam.walkSpeedMul);

    // 4. Locked homes of other players.
    s_lockCheckTimer -= dt;
    if (s_lockCheckTimer <= 0.0f) {
        s_lockCheckTimer = 0.5f;
        ejectFromLockedHomes(cam);
        ejectRemoteIntruders(Network::get(), g_world);
    }

    // 5, 6. Movement from here counts as walking; an ejection does not.
    const glm::vec3 start = cam.position;
    if (!controlsTaken()) {
        cam.keysTyping = g_chatOpen || typingFieldOpen();
        cam.processKeyboard(g_window, dt, g_world);
        if (!g_naviMode) {
            // Knockback is used once and cleared; while a screen or a ride has the controls it
            // stays pending.
            if (g_npcHitPushX != 0.0f || g_npcHitPushZ != 0.0f) {
                cam.momentumX += g_npcHitPushX;
                cam.momentumZ += g_npcHitPushZ;
                g_npcHitPushX = g_npcHitPushZ = 0.0f;
            }
            if (cam.walking) cam.applyGravityAndCollision(dt, g_world);
        }
    }

    // 7. Distance walked.
    g_stats.stepFraction += std::hypot(cam.position.x - start.x, cam.position.z - start.z);
    // The remainder is carried over: 0.7 + 0.5 gives one step and leaves 0.2, so short moves still
    // add up.
    if (g_stats.stepFraction >= 1.0f) {
        const float whole = std::floor(g_stats.stepFraction);
        g_stats.stepsTaken += static_cast<int64_t>(whole);
        g_stats.stepFraction -= whole;
        testWalkingAchievements();
    }

    // 8. Chunks entered.
    const int cx = blockCell(cam.position.x / 16.0f), cz = blockCell(cam.position.z / 16.0f);
    // Compared with the last chunk recorded, not with `start`, so an ejection or a ride into
    // another chunk counts; a jump over several counts once.
    if (cx != g_stats.lastChunkX || cz != g_stats.lastChunkZ) {
        g_stats.lastChunkX = cx;
        g_stats.lastChunkZ = cz;
        g_stats.chunksTraversed += 1;
        testChunkAchievements();
        g_playerStepCalls.modsChunkEnter(cx, cz);
    }

    // 10. The position report to the mods.
    s_movFireTimer += dt;
    if (s_movFireTimer >= 0.5f) {
        s_movFireTimer = 0.0f;
        const float feet[3] = {cam.position.x, cam.position.y, cam.position.z};
        g_playerStepCalls.modsPlayerTick(feet);
    }
}
