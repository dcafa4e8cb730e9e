// ABILITI tab: the player's abilities with their switches and cooldowns.
#include <cstdio>
#include <string>

#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

// Lays out the player's abilities as one row each, from the top of the box down, appending shapes
// and text to two separate lists. A row first settles whether the skill level unlocks the ability
// and whether its switch is on; those two answers choose the brightness, the level badge and the
// ON or OFF box. Activatable abilities get the switch and, once unlocked, a cooldown bar, while
// the others get a PASSIVE label. The player is only read here.
void PlayerHUD::drawTabAbilities(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                                 const Player& p) {
    const float px = x0 - 14, ty = y0 + h;
    pushPageHeading(shapes, glyphs, x0, ty, "ABILITIES  (click active ones to toggle)", {});
    for (size_t i = 0; i < p.abilities.size(); ++i) {
        const Ability& a = p.abilities[i];
        const float y = ty - 48 - 32.0f * static_cast<float>(i);
        // y grows upward, so rows step down from the top and the list ends at the first row that
        // would start below the box. With h 428 the rows 0 to 11 fit, the last at y0 + 28.
        if (y < y0) break;
        // An ability of a skill the game does not know is never unlocked.
        const bool known = a.skill >= 0 && a.skill < SKILL_COUNT;
        const bool unlocked = known && p.level[a.skill] >= a.unlockLevel;
        // A set flag alone does not light the row: a locked or passive ability shows as off
        // whatever its flag says.
        const bool on = unlocked && a.activatable && a.flag;
        const float plate = on ? 0.11f : 0.08f;
        const float f = unlocked ? 1.0f : 0.35f;
        const float grey = unlocked ? 0.65f : 0.2275f;
        const float* c = skillColor(a.skill);
        pushRect(shapes, x0, y, 652, 30, plate, plate, on ? 0.14f : 0.08f, 0.8f);
        pushRect(shapes, x0, y, 5, 30, f * c[0], f * c[1], f * c[2], 1);
        float nameX = x0 + 12;
        if (!unlocked) {
            pushRect(shapes, px + 22, y + 5, 44, 20, 0.18f, 0.08f, 0.08f, 0.9f);
            char badge[24];
            std::snprintf(badge, sizeof badge, "LVL %d", a.unlockLevel);
            pushText(glyphs, badge, px + 24, y + 9, 0.9f, 0.75f, 0.4f, 0.4f, 0.9f);
            // Moves the name past the badge, which ends at x0 + 52.
            nameX = x0 + 58;
        }
        const std::string name = a.name ? a.name : "";
        pushText(glyphs, name, nameX, y + 8, 1.2f, f * c[0], f * c[1], f * c[2]);
        const std::string tag = std::string("[") + skillLabel(a.skill) + "]";
        pushText(glyphs, tag, nameX + textWidth(name, 1.2f) + 6, y + 10, 0.85f, 0.7f * f * c[0], 0.7f * f * c[1],
                 0.7f * f * c[2], 0.85f);
        if (a.description) pushText(glyphs, a.description, px + 261.76f, y + 8, 0.9f, grey, grey, grey);
        if (a.activatable) {
            if (on) pushBevelRect(shapes, px + 536, y + 6, 50, 18, 0.12f, 0.4f, 0.12f, 0.95f, false);
            else pushBevelRect(shapes, px + 536, y + 6, 50, 18, 0.1f, 0.1f, 0.1f, 0.95f, false);
            const std::string sw = on ? "ON" : "OFF";
            if (on) pushText(glyphs, sw, px + 561 - textWidth(sw, 1.1f) / 2, y + 10, 1.1f, 0.35f, 1.0f, 0.35f);
            else pushText(glyphs, sw, px + 561 - textWidth(sw, 1.1f) / 2, y + 10, 1.1f, 0.55f, 0.55f, 0.55f);
            // The test for a positive cooldown also guards the division below. With 3 of 12
            // seconds left the bar is a quarter full; at zero it stays empty and has no seconds
            // text.
            if (a.cooldown > 0 && unlocked) {
                pushBevelRect(shapes, px + 590, y + 8, 70, 12, 0.05f, 0.05f, 0.05f, 0.9f, true);
                const float frac = a.cooldownLeft > 0 ? a.cooldownLeft / a.cooldown : 0.0f;
                pushBar(shapes, px + 592, y + 10, 68, 8, frac, 0.8f, 0.6f, 0.2f, 0.05f, 0.05f, 0.05f);
                if (a.cooldownLeft > 0) {
                    char secs[24];
                    std::snprintf(secs, sizeof secs, "%.0fs", a.cooldownLeft);
                    pushText(glyphs, secs, px + 596, y + 10, 0.85f, 0.9f, 0.7f, 0.3f, 0.9f);
                }
            }
        } else {
            pushRect(shapes, px + 536, y + 6, 60, 18, 0.08f, 0.08f, 0.14f, 0.85f);
            pushText(glyphs, "PASSIVE", px + 541, y + 10, 0.9f, 0.5f, 0.5f, 0.85f, unlocked ? 1.0f : 0.4f);
        }
    }
}
