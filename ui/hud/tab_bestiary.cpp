// BEASTS tab: the creature kinds in two columns, each with its disposition
// badge and the player's kills or sightings of it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "items/player_counters.h"
#include "kit/text_layout.h"
#include "npc/npc_manager.h"
#include "ui/hud/player_hud.h"

// Lists the creature kinds in two columns and shows how well the player knows each. The kind's
// index picks its name and disposition from NPCManager::DESC as well as its kill and sighting
// counters, so both must number the kinds alike. bestiaryBadge turns the disposition into the two
// badge colours, with green for anything but Hostile and Passive.
BestiaryBadge bestiaryBadge(int disposition) {
    if (disposition == Hostile) return {{0.54f, 0.12f, 0.12f}, {0.9f, 0.2f, 0.2f}};
    if (disposition == Passive) return {{0.54f, 0.48f, 0.06f}, {0.9f, 0.8f, 0.1f}};
    return {{0.18f, 0.54f, 0.18f}, {0.3f, 0.9f, 0.3f}};
}

void PlayerHUD::drawTabBestiary(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0,
                                float h) {
    const float ty = y0 + h;
    pushPageHeading(shapes, glyphs, x0, ty, "BESTIARY",
                    {.bevel = true, .rule = {0.35f, 0.65f, 0.2f}, .titleScale = 1.4f, .title = {0.6f, 0.9f, 0.4f}});

    for (int i = 0; i < MOB_KIND_COUNT; ++i) {
        // Kinds fill a row from left to right before the next row starts: kind 5 lands in the
        // right column of the third row, at ty - 106. Both cells of a row share y, so the break
        // below cuts whole rows.
        const float x = x0 + 332.0f * (i % 2), y = ty - 50 - 28.0f * (i / 2);
        if (y < y0) break;
        // Kills and sightings as the player file keeps them.
        const int64_t kills = playerCounter("mobKills", i);
        const bool seen = playerCounter("mobSeen", i) != 0;
        // A kill counts as knowing the kind even when no sighting is recorded.
        const bool known = kills > 0 || seen;
        const MobDesc& d = NPCManager::DESC[i];
        if (known) pushBevelRect(shapes, x, y - 24, 320, 26, 0.1f, 0.13f, 0.1f, 0.82f, false);
        else pushBevelRect(shapes, x, y - 24, 320, 26, 0.07f, 0.07f, 0.07f, 0.82f, false);
        const BestiaryBadge badge = bestiaryBadge(d.disposition);
        pushBevelRect(shapes, x + 3, y - 20, 10, 10, badge.badge[0], badge.badge[1], badge.badge[2], 1, false);
        pushRect(shapes, x + 5, y - 18, 6, 6, badge.face[0], badge.face[1], badge.face[2], 1);
        if (known) pushText(glyphs, d.name, x + 17, y - 16, 1, 0.95f, 0.85f, 0.6f);
        else pushText(glyphs, d.name, x + 17, y - 16, 1, 0.35f, 0.35f, 0.35f);
        // One tag per kind, the strongest first: a kill count hides the sighting.
        if (kills > 0) {
            char buf[32];
            // The cast matches %lld on platforms where int64_t is a plain long.
            std::snprintf(buf, sizeof buf, "x%lld", static_cast<long long>(kills));
            // The tag keeps its right edge and grows left for a long count.
            const float w = std::max(42.0f, textWidth(buf, 1.0f) + 8.0f);
            pushBevelRect(shapes, x + 316 - w, y - 21, w, 16, 0.1f, 0.16f, 0.08f, 1, false);
            pushText(glyphs, buf, x + 320 - w, y - 18, 1, 0.55f, 0.85f, 0.4f);
        } else if (seen) {
            pushBevelRect(shapes, x + 274, y - 21, 42, 16, 0.08f, 0.12f, 0.18f, 1, false);
            pushText(glyphs, "Seen", x + 278, y - 18, 1, 0.45f, 0.7f, 0.95f);
        } else {
            pushBevelRect(shapes, x + 276, y - 21, 42, 16, 0.1f, 0.08f, 0.08f, 0.7f, false);
            pushText(glyphs, "???", x + 280, y - 18, 1, 0.28f, 0.28f, 0.28f);
        }
    }
}
