/*
 * Lays out the party list and draws it for a party of two or more. Everything is placed upward
 * from the panel's bottom y0, so member 0 gets the lowest row and the title sits at the top. The
 * shared g_party is refreshed before it is read, so the local row is current.
 */
#include "ui/readouts/party_panel.h"

#include <algorithm>
#include <cstdio>

namespace {

struct PartyRgb {
    float r, g, b;
};

PartyRgb roleColour(uint8_t role) {
    switch (role) {
        case PARTY_TANK: return {0.4f, 0.6f, 1.0f};
        case PARTY_HEALER: return {0.2f, 1.0f, 0.4f};
        case PARTY_DPS: return {1.0f, 0.4f, 0.3f};
        // An unlisted role gets grey.
        default: return {0.7f, 0.7f, 0.7f};
    }
}

// The health fraction a bar shows: full without a maximum, never outside 0..1.
float healthFraction(const PartyMember& m) {
    // Negated so that a NaN maximum counts as none too.
    if (!(m.maxHp > 0.0f)) return 1.0f;
    const float f = m.hp / m.maxHp;
    // clamp would let a NaN through, such as infinity over infinity.
    if (f != f) return 0.0f;  // not a number
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

void buildPartyPanel(const std::vector<PartyMember>& members, int screenHeight, std::vector<float>& rects,
                     std::vector<float>& glyphs) {
    const int n = static_cast<int>(members.size());
    const float H = static_cast<float>(partyPanelHeight(n));
    // Three members in a 720-pixel window give a height of 110 and y0 = 305.
    const float y0 = static_cast<float>((screenHeight - partyPanelHeight(n)) / 2);
    pm_pushRect(rects, 10.0f, y0, 220.0f, H, 0.04f, 0.06f, 0.1f, 0.82f);
    pm_pushRect(rects, 10.0f, y0, 220.0f, 2.0f, 0.2f, 0.7f, 1.0f, 0.9f);
    pm_pushRect(rects, 10.0f, y0 + H - 2.0f, 220.0f, 2.0f, 0.2f, 0.7f, 1.0f, 0.7f);
    pm_pushText(glyphs, "PARTY", 18.0f, y0 + H - 16.0f, 0.9f, 0.3f, 0.9f, 1.0f, 1.0f);
    char buf[64];
    for (int i = 0; i < n; ++i) {
        const PartyMember& m = members[i];
        const float yi = y0 + 26.0f * static_cast<float>(i);
        if (i == 0) pm_pushRect(rects, 12.0f, yi + 6.0f, 216.0f, 24.0f, 0.08f, 0.1f, 0.16f, 0.7f);
        const PartyRgb c = roleColour(m.role);
        std::snprintf(buf, sizeof buf, "[%c]", partyRoleLetter(m.role));
        pm_pushText(glyphs, buf, 16.0f, yi + 14.0f, 0.85f, c.r, c.g, c.b, 1.0f);
        // At most 16 bytes of the name are kept, so the line fits buf however long the name is.
        std::snprintf(buf, sizeof buf, "%.16s Lv%d", m.name.c_str(), static_cast<int>(m.level));
        pm_pushText(glyphs, buf, 40.0f, yi + 14.0f, 0.8f, 0.9f, 0.9f, 0.9f, 1.0f);
        const float f = healthFraction(m);
        pm_pushRect(rects, 40.0f, yi + 7.0f, 184.0f, 4.0f, 0.12f, 0.12f, 0.12f, 0.8f);
        // Width and colour both follow f: at 0.5 the bar is 92 wide and coloured 0.5, 0.4, 0.1,
        // between red and green.
        pm_pushRect(rects, 40.0f, yi + 7.0f, 184.0f * f, 4.0f, 1.0f - f, 0.8f * f, 0.1f, 0.9f);
    }
}

void drawPartyPanel(int screenWidth, int screenHeight, PmFlushFn flush) {
    if (g_party.size() <= 1) return;
    partyRefreshSelf();
    std::vector<float> rects, glyphs;
    buildPartyPanel(g_party, screenHeight, rects, glyphs);
    flush(rects, glyphs, screenWidth, screenHeight);
}
