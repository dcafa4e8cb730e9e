/*
 * Lists the quests of living NPCs as entries that fold open, with a title band and wrapped step
 * lines, in a scrolling view. questLogEntries collects the text, questLogView turns the heights
 * and the scroll into a visible range, and both the drawing and the press handler use these two so
 * that clicks land on what is shown. Entries are laid downwards from the top with y going up. An
 * entry is known in the expanded set by its position in the list, so the order must be the same
 * for drawing and pressing.
 */
#include "ui/story/quest_log_tab.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "core/text_format.h"
#include "items/item_defs.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/quest_labels.h"
#include "story/quest_log.h"
#include "ui/hud/player_hud.h"
#include "kit/text_layout.h"

namespace {

// The wrap width in characters. The prefixes questLogWrap adds come on top of it.
constexpr size_t WRAP = 84;
// Heights in pixels of a closed entry and of one detail line, and the distance one scroll step
// moves.
constexpr float ENTRY_H = 28.0f, LINE_H = 16.0f, ROW = 24.0f;

// Item 0 stands for no item and gives the caller's own wording.
const char* itemOr(int item, const char* none) { return item == 0 ? none : itemName(item); }

// The progress line of a step, "" for none; `current` picks the long form.
std::string progressText(const QuestStep& s, bool current) {
    // The kind is stored as a plain number, so an unknown one ends in the default and yields no
    // line.
    switch (static_cast<QuestStepKind>(s.kind)) {
        case QuestStepKind::GoTo: return s.targetName.empty() ? "" : "  Go to: " + s.targetName;
        case QuestStepKind::Collect:
            if (current) return formatText("  Collect %d/%d %s", s.countDone, s.requiredCount, itemOr(s.item, "item(s)"));
            return formatText("  Collect %d %s", s.requiredCount, itemOr(s.item, "item(s)"));
        case QuestStepKind::Kill:
            if (current) return formatText("  Kill %d/%d %s", s.killsDone, s.killCount, questMobName(s.mob, "enemies"));
            return formatText("  Kill %d %s", s.killCount, questMobName(s.mob, "enemies"));
        case QuestStepKind::ReachLevel: return formatText("  Reach %s Level %d", questSkillLabel(s.skill), s.targetLevel);
        case QuestStepKind::Deliver:
            if (current) return formatText("  Deliver %d/%d %s", s.countDone, s.requiredCount, itemOr(s.item, "item(s)"));
            return formatText("  Deliver %d %s", s.requiredCount, itemOr(s.item, "item(s)"));
        case QuestStepKind::TimedCollect:
            // The remaining time is shown only for the current step with its clock running;
            // otherwise the full limit is. It is held at 0 once the time is used up, and rounded:
            // limit 60 with 42.4 used prints 18s.
            if (current && s.timerRunning)
                return formatText("  [TIMED] Collect %d/%d %s  %.0fs left", s.countDone, s.requiredCount, itemOr(s.item, "items"),
                           static_cast<double>(std::max(s.timeLimit - s.timeUsed, 0.0f)));
            return formatText("  [TIMED %.0fs] Collect %d %s", static_cast<double>(s.timeLimit), s.requiredCount,
                       itemOr(s.item, "items"));
        case QuestStepKind::Find: return s.findName.empty() ? "" : "  Find: " + s.findName;
        default: return "";
    }
}

void append(std::vector<QuestLogLine>& out, const std::string& text, bool highlighted) {
    // Folding comes before wrapping, so the width is measured on the characters that will be
    // drawn.
    for (QuestLogLine& l : questLogWrap(foldForFont8x8(text), highlighted)) out.push_back(std::move(l));
}

QuestLogEntry entryOf(const QuestDef& q) {
    QuestLogEntry e;
    e.done = q.status == static_cast<uint8_t>(QuestStatus::Complete);
    e.title = (e.done ? "[DONE] " : "") + foldForFont8x8(q.title.empty() ? std::string("Unnamed Quest") : q.title);
    for (size_t i = 0; i < q.steps.size(); ++i) {
        const QuestStep& s = q.steps[i];
        // A finished quest has no current step, so none of its lines is highlighted, whatever
        // currentStep still holds.
        const bool current = !e.done && static_cast<int>(i) == q.currentStep;
        // The number is the step's place in the quest, so a step without a description leaves a
        // gap in the numbering. The description is joined on after formatting, so a percent sign
        // in it stays plain text.
        if (!s.description.empty()) append(e.lines, formatText("Step %d: ", static_cast<int>(i) + 1) + s.description, current);
        const std::string p = progressText(s, current);
        if (!p.empty()) append(e.lines, p, current);
    }
    return e;
}

}  // namespace

std::vector<QuestLogLine> questLogWrap(const std::string& text, bool highlighted) {
    const std::vector<std::string> pieces = wrapText(text, WRAP, WrapStyle::BlankCut);
    std::vector<QuestLogLine> out;
    for (size_t k = 0; k < pieces.size(); ++k) {
        // Only the first piece carries the marker; the rest are indented by three blanks so they
        // read as its continuation.
        const char* prefix = k > 0 ? "   " : highlighted ? "> " : "  ";
        out.push_back({prefix + pieces[k], highlighted});
    }
    return out;
}

std::vector<QuestLogEntry> questLogEntries(const NPCManager& npcs) {
    std::vector<QuestLogEntry> out;
    for (const NPC& n : npcs.npcs) {
        if (n.dead) continue;
        // Progress lives in the player's copy; the NPC keeps only its offer.
        auto it = g_playerQuestLog.find(questGiverName(n));
        const QuestDef& q = it != g_playerQuestLog.end() ? it->second : n.quest;
        // A quest with status None makes no entry and takes no position in the list.
        if (q.status == static_cast<uint8_t>(QuestStatus::None)) continue;
        out.push_back(entryOf(q));
    }
    return out;
}

float questLogEntryHeight(const QuestLogEntry& e, bool expanded) {
    // An open entry with three lines is 28 + 3 * 16 = 76 high, a closed one 28.
    return ENTRY_H + (expanded ? LINE_H * static_cast<float>(e.lines.size()) : 0.0f);
}

// Works out the visible range and limits the scroll, which counts steps of 24 pixels. With h = 400
// the view is 366 high; entries totalling 500 overflow by 134, so up to 6 steps are allowed. The
// sixth would move 144, and the offset is held at 134 so the list ends flush with the view.
QuestLogView questLogView(const std::vector<QuestLogEntry>& entries, const std::set<int>& expanded, float y, float h,
                          int scroll) {
    QuestLogView v{};
    v.top = y + h - 30;
    v.bottom = y + 4;
    v.height = h - 34;
    for (size_t i = 0; i < entries.size(); ++i)
        v.total += questLogEntryHeight(entries[i], expanded.count(static_cast<int>(i)) > 0);
    v.overflow = std::max(v.total - v.height, 0.0f);
    const int most = static_cast<int>(std::ceil(v.overflow / ROW));
    v.scroll = std::clamp(scroll, 0, most);
    v.offset = std::min(static_cast<float>(v.scroll) * ROW, v.overflow);
    return v;
}

void buildQuestLogTab(std::vector<float>& shapes, std::vector<float>& glyphs, float x, float y, float h,
                      const NPCManager* npcs, int& scroll, const std::set<int>& expanded) {
    PlayerHUD::pushBevelRect(shapes, x, y + h - 24, 652, 22, 0.14f, 0.11f, 0.07f, 1.0f, false);
    PlayerHUD::pushRect(shapes, x, y + h - 26, 652, 2, 0.75f, 0.6f, 0.2f, 1.0f);
    PlayerHUD::pushText(glyphs, "QUEST LOG", x + 275.6f, y + h - 21, 1.4f, 0.95f, 0.85f, 0.3f);
    if (!npcs) {
        PlayerHUD::pushText(glyphs, "No quests found.", x, y + h - 50, 1.0f, 0.6f, 0.6f, 0.6f);
        return;
    }
    const std::vector<QuestLogEntry> entries = questLogEntries(*npcs);
    if (entries.empty()) {
        PlayerHUD::pushText(glyphs, "No active quests.", x, y + h - 60, 1.0f, 0.5f, 0.5f, 0.5f);
        return;
    }
    const QuestLogView v = questLogView(entries, expanded, y, h, scroll);
    // Hands the limited value back to the caller, since scrollQuestLogRows has no upper limit of
    // its own and entries may have closed or gone since.
    scroll = v.scroll;
    // Tests only the height a text is placed at. Text cannot be cut here, so a line is drawn whole
    // or not at all.
    auto inView = [&](float yy) { return yy >= v.bottom && yy <= v.top; };
    float top = v.top + v.offset;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QuestLogEntry& e = entries[i];
        const bool open = expanded.count(static_cast<int>(i)) > 0;
        const float entryTop = top, entryBottom = top - questLogEntryHeight(e, open);
        // Moved on before the skips below, so that an entry left out still pushes the next one
        // down.
        top = entryBottom;
        if (entryBottom >= v.top) continue;  // wholly above the view
        if (entryTop < v.bottom) break;
        // The band of an entry partly in view is cut to the view, so it never covers the header or
        // runs out below.
        const float lo = std::max(v.bottom, entryBottom), hi = std::min(entryTop, v.top);
        if (e.done) {
            PlayerHUD::pushBevelRect(shapes, x, lo, 642, hi - lo, 0.08f, 0.13f, 0.08f, 0.88f, false);
            PlayerHUD::pushRect(shapes, x, lo, 5, hi - lo, 0.2f, 0.8f, 0.2f, 1.0f);
        } else {
            PlayerHUD::pushBevelRect(shapes, x, lo, 642, hi - lo, 0.1f, 0.1f, 0.1f, 0.88f, false);
            PlayerHUD::pushRect(shapes, x, lo, 5, hi - lo, 0.8f, 0.6f, 0.1f, 1.0f);
        }
        if (inView(entryTop - 18)) {
            PlayerHUD::pushText(glyphs, open ? "v " : "> ", x + 10, entryTop - 18, 1.0f, 0.75f, 0.65f, 0.2f);
            if (e.done) PlayerHUD::pushText(glyphs, e.title, x + 26, entryTop - 18, 1.1f, 0.4f, 0.8f, 0.4f);
            else PlayerHUD::pushText(glyphs, e.title, x + 26, entryTop - 18, 1.1f, 0.95f, 0.85f, 0.5f);
        }
        if (!open) continue;
        for (size_t k = 0; k < e.lines.size(); ++k) {
            // The first line is 34 below the entry's top, 6 under the title band. The last of them
            // ends up 10 above the entry's lower edge.
            const float ly = entryTop - 34 - LINE_H * static_cast<float>(k);
            if (!inView(ly)) continue;
            if (e.lines[k].highlighted) PlayerHUD::pushText(glyphs, e.lines[k].text, x + 14, ly, 0.9f, 0.95f, 0.9f, 0.45f);
            else PlayerHUD::pushText(glyphs, e.lines[k].text, x + 14, ly, 0.9f, 0.55f, 0.55f, 0.4f);
        }
    }
    // No bar when everything fits. This also keeps the division by the overflow below from meeting
    // zero.
    if (v.overflow <= 0.0f) return;
    PlayerHUD::pushRect(shapes, x + 642, v.bottom, 8, v.height, 0.12f, 0.12f, 0.12f, 0.7f);
    // The thumb is the same share of the bar as the view is of the list: 366 of 500 gives about
    // 268. It never gets shorter than 20, so it stays visible for a long list.
    const float thumb = std::max(v.height * v.height / v.total, 20.0f);
    PlayerHUD::pushRect(shapes, x + 642, v.bottom + (v.offset / v.overflow) * (v.height - thumb), 8, thumb, 0.5f,
                        0.42f, 0.14f, 1.0f);
}

// Opens or closes the entry whose title was pressed. It repeats the layout of buildQuestLogTab, so
// x, y, h and the expanded set must be those of the drawn tab. The scroll comes by value and is
// limited again inside questLogView.
void questLogPress(float mx, float my, float x, float y, float h, const NPCManager* npcs, int scroll,
                   std::set<int>& expanded) {
    if (!npcs || mx < x || mx > x + 652) return;
    const std::vector<QuestLogEntry> entries = questLogEntries(*npcs);
    const QuestLogView v = questLogView(entries, expanded, y, h, scroll);
    // Only what is drawn takes a press: a band scrolled out of the view, or
    // the header above it, toggles nothing.
    if (my < v.bottom || my > v.top) return;
    float top = v.top + v.offset;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int ordinal = static_cast<int>(i);
        const bool open = expanded.count(ordinal) > 0;
        // Only the upper 22 pixels of the 28-pixel title band respond, so presses on the detail
        // lines of an open entry change nothing.
        if (my <= top && my >= top - 22) {
            if (open) expanded.erase(ordinal);
            else expanded.insert(ordinal);
            return;
        }
        // Uses the open or closed height, as the drawing does, or every title under an open entry
        // would be missed.
        top -= questLogEntryHeight(entries[i], open);
    }
}

// Only the sign of rows counts, so 3 moves one step just as 1 does. The lower limit is applied
// here; the upper one depends on the entries and is applied at the next draw.
void scrollQuestLogRows(int& scroll, int rows) { scroll = std::max(0, scroll + (rows > 0 ? 1 : -1)); }

// Takes the tab's box from CharacterScreenBox for the same window size, and changes the HUD's own
// set of open entries.
void pressQuestLogTab(PlayerHUD& hud, float mx, float my, int W, int H) {
    const CharacterScreenBox b = CharacterScreenBox::of(W, H);
    questLogPress(mx, my, b.x0, b.y0, b.h, g_npcs, hud.questScroll, hud.expandedQuests);
}
