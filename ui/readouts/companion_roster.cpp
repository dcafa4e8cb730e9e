#include "ui/readouts/companion_roster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "input/panel_state.h"
#include "ui/maps/minimap.h"
#include "kit/text_layout.h"

namespace {

constexpr float ROW_W = 180, ROW_H = 44, COMPANION_ROW_STEP = 48, BAR_W = 168;

// hp / max hp within 0..1; `empty` when there is no maximum to measure by.
float healthShare(float hp, float maxHp, float empty) {
    if (!(maxHp > 0.0f)) return empty;
    const float f = hp / maxHp;
    return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

const char* shownName(const std::string& name, MobKind kind) {
    return name.empty() ? mobDesc(kind).name : name.c_str();
}

// A row's title has the row's top line to itself: prefix, name and suffix at
// scale 0.95 from the row's left text edge to 4 pixels short of its right
// edge. A longer name is cut and ends in "..".
constexpr float TITLE_SCALE = 0.95f, TITLE_ROOM = ROW_W - 10.0f;
std::string rowTitle(const std::string& prefix, const std::string& name, const std::string& suffix) {
    const size_t room = glyphsThatFit(TITLE_ROOM, TITLE_SCALE);
    const size_t fixed = prefix.size() + suffix.size();
    // The name keeps one character and its mark even where the prefix and
    // suffix leave it less room than that.
    const size_t forName = std::max<size_t>(room > fixed ? room - fixed : 0, 3);
    // Levels stop at MAX_COMPANION_LEVEL, where the longest prefix and suffix
    // leave the name its room; a level past it (the row shows what it is
    // given) still cuts the title at the row's edge.
    return cutWithMark(prefix + cutWithMark(name, forName, "..") + suffix, room, "..");
}

// "[store]" and "[recall]" sit at the row's right end on the line of the
// rename hint, clear of the title above them (at its right end the title ran
// over them).
void pushAction(std::vector<float>& glyphs, float x, float y, const char* label, float r, float g, float b) {
    const float width = textWidth(label, 0.8f);
    pm_pushText(glyphs, label, x - 22.0f - width, 106 + y, 0.8f, r, g, b, 0.7f);
}

// Row r against the right edge x (companionRosterRight).
PmBtn rowBox(float x, int r) { return {x - 198, 88 + COMPANION_ROW_STEP * r, ROW_W, ROW_H}; }

void liveRow(float x, int r, const NPC& n, std::vector<float>& rects, std::vector<float>& glyphs) {
    const PmBtn box = rowBox(x, r);
    const float y = 48.0f * r;
    const bool ko = n.dead;
    const float a = ko ? 0.55f : 0.9f;
    if (ko)
        pm_pushRect(rects, box.x, box.y, box.w, box.h, 0.18f, 0.02f, 0.14f, a);
    else
        pm_pushRect(rects, box.x, box.y, box.w, box.h, 0.06f, 0.05f, 0.14f, a);
    pm_pushRect(rects, box.x, 130 + y, ROW_W, 2, 0.4f, 0.2f, 0.8f, a);

    char suffix[32];
    std::string prefix;
    if (ko) {
        const int left = static_cast<int>(std::ceil(std::max(0.0f, n.downedTimer)));
        std::snprintf(suffix, sizeof suffix, " Lv.%d (%ds)", n.companionLevel, left);
        prefix = "[KO] ";
    } else {
        std::snprintf(suffix, sizeof suffix, " Lv.%d", n.companionLevel);
        if (n.riding != NO_NPC) prefix = "[riding] ";
        else if (n.riddenBy != NO_NPC) prefix = "[ridden] ";
    }
    const std::string title = rowTitle(prefix, companionShownName(n), suffix);
    const float c = ko ? 0.5f : 0.8f;
    pm_pushText(glyphs, title.c_str(), x - 192, 116 + y, TITLE_SCALE, c, 0.88f * c, 1.0f, 1.0f);

    pm_pushRect(rects, x - 192, 94 + y, BAR_W, 8, 0.08f, 0.04f, 0.08f, 0.85f);
    if (ko)
        pm_pushRect(rects, x - 192, 94 + y, BAR_W, 8, 0.5f, 0.05f, 0.05f, 0.6f);
    else
        pm_pushRect(rects, x - 192, 94 + y, BAR_W * healthShare(n.hp, n.maxHp, 0.0f), 8, 0.15f, 0.78f, 0.15f, 1.0f);

    pushAction(glyphs, x, y, "[store]", 0.35f, 0.35f, 0.8f);
    pm_pushText(glyphs, "[R-click rename]", x - 192, 106 + y, 0.7f, 0.28f, 0.28f, 0.55f, 0.6f);
}

void storedRow(float x, int r, const NPCManager::StoredCompanion& s, std::vector<float>& rects,
               std::vector<float>& glyphs) {
    const PmBtn box = rowBox(x, r);
    const float y = 48.0f * r;
    pm_pushRect(rects, box.x, box.y, box.w, box.h, 0.05f, 0.05f, 0.12f, 0.7f);
    pm_pushRect(rects, box.x, 130 + y, ROW_W, 2, 0.25f, 0.15f, 0.55f, 0.7f);

    char suffix[32];
    std::snprintf(suffix, sizeof suffix, " Lv.%d", s.companionLevel);
    const std::string title = rowTitle("[STORED] ", shownName(s.name, s.kind), suffix);
    pm_pushText(glyphs, title.c_str(), x - 192, 116 + y, TITLE_SCALE, 0.45f, 0.4f, 0.75f, 1.0f);

    pm_pushRect(rects, x - 192, 94 + y, BAR_W, 8, 0.06f, 0.06f, 0.15f, 0.85f);
    pm_pushRect(rects, x - 192, 94 + y, BAR_W * healthShare(s.hp, s.maxHp, 1.0f), 8, 0.25f, 0.35f, 0.7f, 0.8f);

    pushAction(glyphs, x, y, "[recall]", 0.3f, 0.6f, 0.9f);
    pm_pushText(glyphs, "[R-click rename]", x - 192, 106 + y, 0.7f, 0.22f, 0.35f, 0.55f, 0.6f);
}

}  // namespace

std::vector<RosterEntry> companionRosterEntries(const NpcList& npcs,
                                                const std::vector<NPCManager::StoredCompanion>& stored) {
    std::vector<RosterEntry> rows;
    for (size_t i = 0; i < npcs.size() && rows.size() < ROSTER_ROWS; ++i)
        if (npcs[i].isCompanion && npcs[i].owner == 0) rows.push_back({false, static_cast<int>(i)});
    for (size_t i = 0; i < stored.size() && rows.size() < ROSTER_ROWS; ++i)
        rows.push_back({true, static_cast<int>(i)});
    return rows;
}

std::string companionShownName(const NPC& n) {
    if (!n.customName.empty()) return n.customName;
    return shownName(n.name, n.kind);
}

float companionRosterRight(int w, int h) {
    // In a low window the lowest rows of a full roster reached up under the
    // minimap, which is drawn over them.
    const PmBtn map = mm_panelBox(w, h);
    const PmBtn top = rowBox(static_cast<float>(w), ROSTER_ROWS - 1);
    if (top.y + top.h + 4.0f <= map.y) return static_cast<float>(w);
    return map.x - 4.0f - (top.x + top.w - static_cast<float>(w));
}

PmBtn companionRosterRow(int w, int h, int r) { return rowBox(companionRosterRight(w, h), r); }

int buildCompanionRoster(int w, int h, const NpcList& npcs, const std::vector<NPCManager::StoredCompanion>& stored,
                         std::vector<float>& rects, std::vector<float>& glyphs) {
    const std::vector<RosterEntry> rows = companionRosterEntries(npcs, stored);
    const float x = companionRosterRight(w, h);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].stored)
            storedRow(x, static_cast<int>(r), stored[rows[r].index], rects, glyphs);
        else
            liveRow(x, static_cast<int>(r), npcs[rows[r].index], rects, glyphs);
    }
    return static_cast<int>(rows.size());
}

void buildRenameBox(int w, int h, const std::string& name, double clock, std::vector<float>& rects,
                    std::vector<float>& glyphs) {
    const float x = (w - 300) / 2.0f, y = (h - 72) / 2.0f;
    pm_pushRect(rects, x, y, 300, 72, 0.05f, 0.05f, 0.12f, 0.92f);
    pm_pushRect(rects, x, y + 70, 300, 2, 0.4f, 0.3f, 0.9f, 1.0f);
    pm_pushRect(rects, x, y, 300, 2, 0.4f, 0.3f, 0.9f, 1.0f);
    pm_pushText(glyphs, "Rename companion  [Enter] confirm  [Esc] cancel", x + 8, y + 54, 0.85f, 0.7f, 0.7f, 1.0f,
                1.0f);
    pm_pushRect(rects, x + 8, y + 10, 284, 26, 0.08f, 0.08f, 0.18f, 1.0f);
    const bool caret = static_cast<long long>(std::floor(clock * 2.0)) % 2 == 0;
    const std::string shown = caret ? name + '|' : name;
    pm_pushText(glyphs, shown.c_str(), x + 12, y + 20, 1.0f, 0.95f, 0.95f, 1.0f, 1.0f);
}

void drawCompanionRoster(int w, int h, PmFlushFn flush) {
    if (!g_npcs) return;
    std::vector<float> rects, glyphs;
    if (buildCompanionRoster(w, h, g_npcs->npcs, g_npcs->storedCompanions, rects, glyphs) > 0)
        flush(rects, glyphs, w, h);
    if (!g_renameCompanionOpen) return;
    rects.clear();
    glyphs.clear();
    buildRenameBox(w, h, g_renameCompanionBuf, glfwGetTime(), rects, glyphs);
    flush(rects, glyphs, w, h);
}
