// STATS tab: the derived multipliers in sixteen rows (firemaking is not shown).
#include <cstdio>
#include <cstring>
#include <string>

#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"

namespace {

// One line of the page. The pointer to member lets a single loop read a different float of
// PlayerStats for each entry. The colour serves both the icon and the value.
struct StatRow {
    const char* label;
    float PlayerStats::*field;
    // Handed to snprintf with exactly one double, so it needs one floating-point conversion and
    // nothing else that takes an argument.
    const char* format;
    float r, g, b;
};

// Table order is screen order, left then right. The length 16 is repeated in the drawing loop.
const StatRow kRows[16] = {
    {"MELEE DMG", &PlayerStats::meleeDamage, "%.0f%%", 0.9f, 0.3f, 0.3f},
    {"RANGED DMG", &PlayerStats::rangedDamage, "%.0f%%", 0.4f, 0.85f, 0.4f},
    {"MAGIC DMG", &PlayerStats::magicDamage, "%.0f%%", 0.6f, 0.3f, 0.9f},
    {"ATK SPEED", &PlayerStats::attackSpeed, "%.0f%%", 0.9f, 0.7f, 0.2f},
    {"ARMOR", &PlayerStats::armor, "+%.1f", 0.55f, 0.55f, 0.8f},
    {"DODGE", &PlayerStats::dodge, "%.0f%%", 0.2f, 0.85f, 0.65f},
    {"BLOCK", &PlayerStats::block, "%.0f%%", 0.55f, 0.55f, 0.55f},
    {"MOVE SPD", &PlayerStats::moveSpeed, "%.0f%%", 0.2f, 0.85f, 0.65f},
    {"MINE SPD", &PlayerStats::miningSpeed, "%.0f%%", 0.55f, 0.55f, 0.55f},
    {"CHOP SPD", &PlayerStats::woodcuttingSpeed, "%.0f%%", 0.6f, 0.38f, 0.1f},
    {"XP BONUS", &PlayerStats::xpBonus, "%.0f%%", 0.3f, 0.9f, 0.3f},
    {"FORGE QUAL", &PlayerStats::forgingQuality, "%.0f%%", 0.9f, 0.55f, 0.1f},
    {"ALCHEMY YLD", &PlayerStats::alchemyYield, "%.0f%%", 0.6f, 0.9f, 0.2f},
    {"MANA REGEN", &PlayerStats::manaRegen, "%.0f%%", 0.25f, 0.4f, 1.0f},
    {"SPELL RANGE", &PlayerStats::spellRange, "%.0f%%", 0.4f, 0.2f, 0.9f},
    {"COOK SPD", &PlayerStats::cookingSpeed, "%.0f%%", 0.9f, 0.7f, 0.2f},
};

}  // namespace

void PlayerHUD::drawTabStats(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                             const Player& p) {
    const float ty = y0 + h;
    pushPageHeading(shapes, glyphs, x0, ty, "DERIVED STATS", {.titleScale = 1.2f});
    for (int j = 0; j < 16; ++j) {
        const StatRow& row = kRows[j];
        // Even entries go left and odd ones right, with 24 pixels per pair: entry 5 lands at x0 +
        // 326, ty - 96.
        const float x = x0 + 326.0f * (j % 2), y = ty - 48 - 24.0f * (j / 2);
        // Lines only descend, so the first one under the page's lower edge ends the loop. The last
        // pair sits at ty - 216 and needs h to be at least 216.
        if (y < y0) break;
        // Alternates by pair, so both columns of a line share a shade.
        const float shade = (j / 2) % 2 == 0 ? 0.1f : 0.08f;
        pushRect(shapes, x, y, 322, 22, shade, shade, shade + 0.02f, 0.7f);
        pushBevelRect(shapes, x + 2, y + 5, 12, 12, 0.6f * row.r, 0.6f * row.g, 0.6f * row.b, 1, false);
        pushRect(shapes, x + 4, y + 7, 8, 8, row.r, row.g, row.b, 0.9f);
        pushText(glyphs, row.label, x + 18, y + 6, 1, 0.8f, 0.78f, 0.72f);
        pushBevelRect(shapes, x + 270, y + 3, 52, 20, 0.06f, 0.06f, 0.06f, 0.85f, true);
        // A format ending in % shows the multiplier as a percentage.
        double v = p.stats.*row.field;
        // A stored 1.25 prints as 125%, while "+%.1f" ends in f and leaves armor unscaled. Testing
        // n first keeps the index valid for an empty format.
        const size_t n = std::strlen(row.format);
        if (n && row.format[n - 1] == '%') v *= 100.0;
        char buf[32];
        std::snprintf(buf, sizeof buf, row.format, v);
        pushText(glyphs, buf, x + 276, y + 6, 1, row.r, row.g, row.b);
    }
}
