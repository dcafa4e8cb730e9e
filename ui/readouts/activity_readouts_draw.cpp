// The activity read-outs in their order, each from the state it shows.
#include <vector>

#include "core/combat_globals.h"
#include "core/game_globals.h"
#include "guilds/notoriety.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/siege_state.h"
#include "input/panel_state.h"
#include "npc/combat/player_death.h"
#include "input/use/use_state.h"
#include "items/player.h"
#include "ui/readouts/activity_readouts.h"
#include "ui/readouts/combat_readouts.h"
#include "ui/readouts/emote_wheel.h"
#include "ui/readouts/status_pills.h"
#include "world/world.h"

namespace {

// One read-out's lists: built by `build`, flushed when it drew anything.
template <class Build> void readout(int w, int h, PmFlushFn flush, Build build) {
    // Fresh lists for each call keep one read-out's shapes out of the next one's flush. The build
    // runs before this returns, so callers can capture their locals by reference.
    std::vector<float> rects, glyphs;
    build(rects, glyphs);
    // A builder may decide to add nothing, as the ward's does without capacity, and then no flush
    // is made.
    if (!rects.empty() || !glyphs.empty()) flush(rects, glyphs, w, h);
}

}  // namespace

void drawActivityReadouts(int w, int h, float gameTime, float clock, PmFlushFn flush) {
    using List = std::vector<float>;
    if (g_fishState == 2 || g_fishState == 3)
        readout(w, h, flush, [&](List& r, List& g) { buildFishingReadout(w, h, g_fishBite, g_fishTimer, g_fishWaitTime, r, g); });
    if (g_obeliskCapture.active)
        readout(w, h, flush, [&](List& r, List& g) { buildCaptureReadout(w, h, g_obeliskCapture.seconds, gameTime, r, g); });
    if (g_pvpTerritory) {
        // Without a world or a camera there is no place to search from; the empty owner then leads
        // to the plain "PvP ZONE" label.
        const std::string owner = g_world && g_camera ? nearestObeliskOwner(*g_world, g_camera->position) : std::string();
        const std::string label = pvpLabel(pvpGuildName(owner));
        readout(w, h, flush, [&](List& r, List& g) { buildPvpReadout(w, h, label, gameTime, r, g); });
    }
    if (g_fishContest.active)
        readout(w, h, flush, [&](List& r, List& g) { buildContestReadout(w, h, g_fishContest, r, g); });
    // Both are needed: the player can still be dead after the overlay's time has run out.
    if (g_playerDead && g_deathOverlay > 0.0f)
        readout(w, h, flush, [&](List& r, List& g) { buildDeathReadout(w, h, g_deathOverlay, g_deathCause, r, g); });
    // Read once, so the test and the badge use the same level.
    const float notoriety = NotorietyManager::get().notoriety;
    if (notoriety > 0.0f)
        readout(w, h, flush, [&](List& r, List& g) { buildNotorietyReadout(w, h, notoriety, gameTime, r, g); });
    if (g_emoteWheelOpen) drawEmoteWheel(w, h, flush);
    if (g_siegeManned)
        readout(w, h, flush, [&](List& r, List& g) { buildSiegeReadout(w, h, g_siegeType, g_siegeCooldown, clock, r, g); });
    if (g_bowDrawn && g_bowCharge > 0.0f)
        readout(w, h, flush, [&](List& r, List& g) { buildBowReadout(w, h, g_bowCharge, r, g); });
    // The combo's colour ramp starts at two hits, and its builder sets no lower bound for smaller
    // counts, so this test keeps them out.
    if (g_comboCount >= 2 && g_comboDisplay > 0.0f)
        readout(w, h, flush, [&](List& r, List& g) { buildComboReadout(w, h, g_comboCount, g_comboDisplay, g_comboTimer, r, g); });
    // No test for a shield here: buildWardReadout itself adds nothing when the capacity is not
    // above zero.
    if (g_player) {
        const WardView ward = wardOf(*g_player);
        readout(w, h, flush, [&](List& r, List& g) { buildWardReadout(w, h, ward, r, g); });
    }
    // Called unconditionally, after the other read-outs, so it has to handle the case of nothing
    // to show itself.
    drawPlayerStatusEffects(w, h, flush);
}
