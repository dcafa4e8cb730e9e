/*
 * Builds the rectangles and text of the activity displays, appending them to lists that the caller
 * passes in; nothing here draws to the screen. Positions are worked out from the window size with
 * y counted from the bottom, so displays at the top subtract from h. The PvP badge takes three
 * steps: nearestObeliskOwner finds an owner id, pvpGuildName turns it into a name, and pvpLabel
 * turns that into the text that buildPvpReadout measures and centres. Progress values become
 * fractions that set both bar widths and colours.
 */
#include "ui/readouts/activity_readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "guilds/guild_registry.h"
#include "input/use/use_state.h"
#include "ui/readouts/pulse.h"
#include "world/world.h"
#include "kit/text_layout.h"

void buildFishingReadout(int w, int h, bool bite, float timer, float waitTime, std::vector<float>&,
                         std::vector<float>& glyphs) {
    // Either line stands centred on the window.
    const float cx = w / 2.0f, cy = h / 2.0f;
    // A bite replaces the progress line altogether, so the timers are not looked at in that case.
    if (bite) {
        const char* call = "!! FISH ON LINE - RIGHT CLICK !!";
        pm_pushText(glyphs, call, cx - textWidth(call, 1.5f) / 2.0f, cy + 40.0f, 1.5f, 1.0f, 0.9f, 0.1f, 1.0f);
        return;
    }
    // A wait time of zero counts as no progress instead of being divided by, and a timer past its
    // wait stays at 100%. A timer of 2 against a wait of 8 prints 25%.
    const float p = waitTime > 0.0f ? std::min(timer / waitTime, 1.0f) : 0.0f;
    char text[48];
    std::snprintf(text, sizeof text, "Fishing... (%.0f%%)", 100.0f * p);
    pm_pushText(glyphs, text, cx - textWidth(text, 1.2f) / 2.0f, cy + 40.0f, 1.2f, 0.4f, 0.8f, 1.0f, 1.0f);
}

void buildCaptureReadout(int w, int h, float seconds, float gameTime, std::vector<float>& rects,
                         std::vector<float>& glyphs) {
    const float cx = w / 2.0f, top = static_cast<float>(h);
    // Only the bar uses the clamped fraction; the text prints the seconds as passed in. At 12
    // seconds f is 0.4 and the fill is 88 of 220 px wide.
    const float f = std::clamp(seconds / 30.0f, 0.0f, 1.0f);
    pm_pushBevelRect(rects, cx - 114.0f, top - 124.0f, 228.0f, 28.0f, 0.06f, 0.06f, 0.08f, 0.88f, false);
    pm_pushRect(rects, cx - 110.0f, top - 120.0f, 220.0f * f, 20.0f, 0.9f, 0.7f, 0.1f, 0.95f);
    // The pulsing marker straddles the end of the fill: at f = 0.4 the fill ends at cx - 22 and
    // the marker runs from cx - 24 to cx - 20. It is left out at both ends of the range, where
    // there is no moving edge to mark.
    if (f > 0.0f && f < 1.0f)
        pm_pushRect(rects, cx - 112.0f + 220.0f * f, top - 120.0f, 4.0f, 20.0f, 1.0f, 1.0f, 0.6f,
                    readoutPulse(8.0f, gameTime));
    char text[64];
    std::snprintf(text, sizeof text, "CAPTURING OBELISK  %.0f / 30s", seconds);
    pm_pushText(glyphs, text, cx - 106.0f, top - 117.0f, 0.95f, 1.0f, 0.9f, 0.3f, 1.0f);
}

std::string nearestObeliskOwner(const ObeliskMap& obelisks, glm::vec3 from) {
    const ObeliskData* nearest = nullptr;
    float best = 6400.0f;  // 80 blocks, squared; only strictly nearer ones count
    for (const auto& [cell, data] : obelisks) {
        // Height is ignored, so an obelisk far below or above still counts by its distance in x
        // and z. Squared distances are compared with the squared limit, which saves a root per
        // obelisk.
        const float dx = static_cast<float>(cell.x) - from.x, dz = static_cast<float>(cell.z) - from.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < best) {
            best = d2;
            nearest = &data;
        }
    }
    // The nearest obelisk decides alone: when it has no owner the result is empty, even if an
    // owned one stands a little farther off. The id is returned as a copy, so it does not depend
    // on the map entry staying in place.
    return nearest ? nearest->ownerGuildId : std::string();
}

std::string nearestObeliskOwner(World& world, glm::vec3 from) {
    // Held for the whole search, since an insertion could rehash the map under the loop. The
    // result string is built before the lock is released. A std::mutex cannot be taken twice by
    // one thread, so the caller must not already hold it.
    std::lock_guard<std::mutex> lock(world.registrationMutex);
    return nearestObeliskOwner(world.obelisks, from);
}

std::string pvpLabel(const std::string& guildName) {
    return guildName.empty() ? std::string("PvP ZONE") : "PvP [" + clipText(guildName, 10) + "]";
}

std::string pvpGuildName(const std::string& ownerId) {
    // An empty id skips the registry and stays empty, which pvpLabel then shows as "PvP ZONE".
    if (ownerId.empty()) return {};
    const Guild* guild = GuildManager::get().findById(ownerId);
    // An id without a guild is shown as it is, so the badge still tells owned ground from neutral
    // ground.
    return guild ? guild->name : ownerId;
}

void buildPvpReadout(int w, int h, const std::string& label, float gameTime, std::vector<float>& rects,
                     std::vector<float>& glyphs) {
    // The badge is as wide as its label and 8 px either side, 80 at the
    // least, and the label stands in its middle.
    const float tw = textWidth(label, 0.9f);
    // A label 60 px wide would need 76, so the minimum of 80 applies and leaves 10 px on either
    // side.
    const float bw = std::max(80.0f, tw + 16.0f);
    const float x = (static_cast<float>(w) - bw) / 2.0f, y = static_cast<float>(h) - 150.0f;
    pm_pushBevelRect(rects, x, y, bw, 18.0f, 0.5f, 0.05f, 0.05f, 0.8f, false);
    pm_pushRect(rects, x, y, bw, 2.0f, 1.0f, 0.2f, 0.1f, readoutPulse(3.0f, gameTime));
    pm_pushText(glyphs, label.c_str(), x + (bw - tw) / 2.0f, y + 3.0f, 0.9f, 1.0f, 0.4f, 0.4f, 1.0f);
}

void buildContestReadout(int w, int h, const FishContest& contest, std::vector<float>& rects,
                         std::vector<float>& glyphs) {
    const float cx = w / 2.0f, top = static_cast<float>(h);
    const float f = std::max(contest.secondsLeft / 60.0f, 0.0f);
    char text[96];
    // Seconds are rounded up, so 0.4 seconds left reads "1s" and "0s" appears only once the time
    // has run out.
    std::snprintf(text, sizeof text, "CONTEST  %ds  |  Fish: %d  |  Best: %d",
                  static_cast<int>(std::ceil(contest.secondsLeft)), contest.caught, contest.best);
    // The box is 268 wide, or wider when the line needs it: the line keeps
    // 8 px from either edge and the time bar 4 px.
    const float bw = std::max(268.0f, textWidth(text, 1.1f) + 16.0f);
    const float x = cx - bw / 2.0f;
    pm_pushBevelRect(rects, x, top - 84.0f, bw, 36.0f, 0.06f, 0.08f, 0.06f, 0.88f, false);
    // The bar shrinks and turns from green to red together. With 15 seconds left f is 0.25: in a
    // box 268 wide the fill is 65 px, with red 0.75 and green 0.25.
    pm_pushRect(rects, x + 4.0f, top - 80.0f, (bw - 8.0f) * f, 28.0f, 1.0f - f, f, 0.05f, 0.9f);
    pm_pushText(glyphs, text, x + 8.0f, top - 74.0f, 1.1f, 1.0f, 1.0f, 0.3f, 1.0f);
}

void buildDeathReadout(int w, int h, float overlay, const std::string& cause, std::vector<float>& rects,
                       std::vector<float>& glyphs) {
    // The veil fades over the last two seconds but the words only over the last one. With overlay
    // at 1 the veil is at half strength, alpha 0.36, while the text is still fully opaque.
    const float fade = overlay < 2.0f ? overlay / 2.0f : 1.0f;
    pm_pushRect(rects, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.5f, 0.0f, 0.0f, 0.72f * fade);
    pm_pushText(glyphs, "YOU DIED", (static_cast<float>(w) - textWidth("YOU DIED", 2.0f)) / 2.0f, h / 2.0f - 10.0f,
                2.0f, 1.0f, 0.2f, 0.2f, std::min(overlay, 1.0f));
    if (cause.empty()) return;
    // Centred under the words, in 10-pixel glyphs.
    const float width = textWidth(cause, 1.25f);
    pm_pushText(glyphs, cause.c_str(), (static_cast<float>(w) - width) / 2.0f, h / 2.0f - 36.0f, 1.25f, 1.0f, 0.85f,
                0.85f, std::min(overlay, 1.0f));
}

const char* notorietyLabel(float level) {
    // Tested from the highest threshold down, so the first match is the right one; a level of
    // exactly 10 is "CRIMINAL".
    if (level >= 25.0f) return "INFAMOUS";
    if (level >= 10.0f) return "CRIMINAL";
    if (level >= 1.0f) return "OFFENDER";
    return "CLEAN";
}

void buildNotorietyReadout(int w, int h, float level, float gameTime, std::vector<float>& rects,
                           std::vector<float>& glyphs) {
    const char* label = notorietyLabel(level);
    // The thresholds 25 and 10 repeat those in notorietyLabel and must change with them, or the
    // colour and the word will disagree.
    const float r = level >= 25.0f ? 0.9f : level >= 10.0f ? 0.8f : 0.5f;
    const float g = level >= 25.0f ? 0.1f : level >= 10.0f ? 0.15f : 0.4f;
    // The 16 px are split by starting the box 8 px left of the text. A label 64 px wide gives a
    // box from w - 88 to w - 8 with its text from w - 80 to w - 16, so the badge keeps 8 px from
    // the window's edge.
    const float bw = textWidth(label, 1.1f) + 16.0f;
    const float x = static_cast<float>(w) - bw, top = static_cast<float>(h);
    const float p = readoutPulse(4.0f, gameTime);
    pm_pushBevelRect(rects, x - 8.0f, top - 28.0f, bw, 20.0f, 0.5f * r, 0.5f * g, 0.05f, 0.88f, false);
    pm_pushRect(rects, x - 8.0f, top - 28.0f, bw, 1.0f, r, g, 0.1f, p);
    // The text's green falls as the pulse rises, down to 0.64 at p = 1, so the words redden as the
    // line's alpha grows.
    pm_pushText(glyphs, label, x, top - 23.0f, 1.1f, 1.0f, 0.8f * (1.0f - 0.2f * p), 0.2f, 1.0f);
}
