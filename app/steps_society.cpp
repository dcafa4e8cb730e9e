// Frame steps 16-22: spawn queues, night horde and world events, NPCs, the
// navigator and coin price, the narrator, weather and season, worker replies
// and the game's clocks.
#include "app/creatures/creature_steps.h"
#include "app/environment/society_step.h"
#include "app/environment/weather_step.h"
#include "app/frame_step_table.h"
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "app/guild_villages/guild_villages_wiring.h"
#include "app/game_clock_file.h"
#include "core/pending_callbacks.h"
#include "core/game_globals.h"
#include "net/network.h"
#include "story/narrator_pulse.h"

namespace {
GameTimer s_bestiaryCheckTimer(0.5f);
SendStamp s_lastNpcBroadcast(0.1, true);
GameTimer s_narratorPulse(300.0f);
SendStamp s_lastEnvBroadcast(1.0, true);
SendStamp s_lastCircBroadcast(10.0, true);
}  // namespace

// Each timer is replaced by a new one with the same arguments as its definition, so an interval
// has to be changed in both places. The two game clocks go back to 0 with them.
void resetSocietyStepTimers() {
    s_bestiaryCheckTimer = GameTimer(0.5f);
    s_lastNpcBroadcast = SendStamp(0.1, true);
    s_narratorPulse = GameTimer(300.0f);
    s_lastEnvBroadcast = SendStamp(1.0, true);
    s_lastCircBroadcast = SendStamp(10.0, true);
    g_gameTime = 0.0f;
    g_runClock = 0.0f;
}

void stepSpawnQueues(FrameContext& f) { g_frameSteps.spawnQueues(f.dt); }

void stepHordeAndEvents(FrameContext& f) { hordeAndEventsStep(f.dt); }

void stepNpcs(FrameContext& f) {
    npcFrameStep(f.dt);
    // Without a player the timer is not ticked at all, so the time until the next check stands
    // still.
    if (g_player && s_bestiaryCheckTimer.tick(f.dt)) bestiaryStep();
    // Snapshots go out after npcFrameStep, so they follow this frame's NPC changes. A process that
    // is not hosting never asks the stamp.
    if (Network::get().isHosting() && s_lastNpcBroadcast.due(f.now)) sendHostNpcSnapshots();
}

void stepNaviAndCoin(FrameContext& f) { naviAndCoinStep(f.dt); }

void stepNarratorPulse(FrameContext& f) {
    // The world state is handed over only when the 300 s timer fires, ahead of the narrator's own
    // step, which runs each frame.
    if (s_narratorPulse.tick(f.dt)) g_frameSteps.narratorWorldState();
    narratorFrameStep(f.dt);
}

void stepWeatherAndSeason(FrameContext& f) {
    g_frameSteps.weatherAndSeason(f.dt);
    if (Network::get().isHosting()) {
        // The two stamps are independent, so one frame can send both, the environment first.
        if (s_lastEnvBroadcast.due(f.now)) g_frameSteps.broadcastEnvironment();
        if (s_lastCircBroadcast.due(f.now)) sendCircuitryToOthers();
    }
    newYearStep();
}

void stepRepliesAndClocks(FrameContext& f) {
    // The only place where worker results enter the game.
    drainPendingCallbacks();
    // Replies have been drained by now, so this step works with their results. The clocks advance
    // after both: a callback that reads g_gameTime sees it without this frame's dt.
    societyAndSoundStep(f.dt);
    g_gameTime += f.dt;
    g_runClock += f.dt;
    tickGameClockFile(f.dt, f.now);
}
