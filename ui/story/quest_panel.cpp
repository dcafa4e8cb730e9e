/*
 * Lays out and draws the quest window and, in the same pass, tells which control a press hit.
 * drawQuestPanel finds the giver, takes its quest through questPanelQuest and reaches
 * layQuestPanel by way of buildQuestPanel with the pointer up. questPanelClick runs layQuestPanel
 * with the pointer down and drops the geometry, so a control is hit where it is drawn. Presses are
 * reported in QuestPanelPress and carried out by that caller. The two paths share
 * g_questPanelScroll, the fraction of the overflow scrolled away, which is read here and written
 * there. All y values grow upwards.
 */
#include "ui/story/quest_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/font_fold.h"
#include "core/text_format.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/mob_kind.h"
#include "input/panel_state.h"
#include "items/item_defs.h"
#include "npc/mob_desc.h"
#include "npc/npc_manager.h"
#include "story/quest_labels.h"
#include "story/quest_log.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"

namespace {

// Must equal the height of QuestPanelLayout::list() and track(): the overflow is measured against
// this value, while the steps are placed and clipped in that box.
constexpr float LIST_H = 210.0f;

// An item's name, or `fallback` for no item or a nameless one.
const char* namedItem(int item, const char* fallback) {
    // The text is read at once, so itemName has to return a string, never null; an empty one
    // selects the fallback.
    const char* n = item != 0 ? itemName(item) : "";
    return *n ? n : fallback;
}

}  // namespace

// An 800 x 600 framebuffer gives the corner (170, 130). One smaller than the panel gives negative
// corners, and the panel then runs off both sides evenly.
QuestPanelLayout questPanelLayout(int w, int h) { return {(w - 460.0f) / 2.0f, (h - 340.0f) / 2.0f}; }

QuestStatusLabel questStatusLabel(uint8_t status) {
    switch (static_cast<QuestStatus>(status)) {
        case QuestStatus::Offered: return {"OFFERED", 0.9f, 0.8f, 0.1f};
        case QuestStatus::Active: return {"ACTIVE", 0.2f, 1.0f, 0.4f};
        case QuestStatus::ReadyToTurn: return {"READY", 0.1f, 0.9f, 1.0f};
        case QuestStatus::Complete: return {"COMPLETE", 0.6f, 1.0f, 0.6f};
        default: return {"NONE", 0.5f, 0.5f, 0.5f};
    }
}

// i and currentStep count from 0, the number shown from 1. The marker is part of the text, so
// after wrapping it stands on a step's first line alone.
std::string questStepText(const QuestStep& s, int i, int currentStep) {
    const char* mark = i < currentStep ? "v" : i == currentStep ? ">" : " ";
    const int n = i + 1;
    switch (static_cast<QuestStepKind>(s.kind)) {
        case QuestStepKind::Collect:
            if (s.item == 0) break;
            return formatText("%s Step %d: Collect %dx %s", mark, n, s.requiredCount, namedItem(s.item, "Item"));
        case QuestStepKind::Kill:
            // Kills beyond the goal are not shown: 7 kills of 5 read [5/5].
            return formatText("%s Step %d: Kill %dx %s  [%d/%d]", mark, n, s.killCount, questMobName(s.mob, "Enemy"),
                       std::min(s.killCount, s.killsDone), s.killCount);
        case QuestStepKind::ReachLevel:
            return formatText("%s Step %d: Reach %s Level %d", mark, n, questSkillLabel(s.skill), s.targetLevel);
        case QuestStepKind::Deliver:
            return formatText("%s Step %d: Deliver %dx %s to %s", mark, n, s.requiredCount, namedItem(s.item, "Item"),
                       s.targetName.empty() ? "destination" : s.targetName.c_str());
        case QuestStepKind::TimedCollect:
            // Count and countdown appear just for the current step with its timer running;
            // otherwise the full limit is shown. With a limit of 60 and 42 used it reads "18s
            // left", and an overrun stays at 0.
            if (i == currentStep && s.timerRunning)
                return formatText("%s Step %d: [TIMED] Collect %dx %s  [%d/%d] %.0fs left", mark, n, s.requiredCount,
                           namedItem(s.item, "items"), std::min(s.requiredCount, s.countDone), s.requiredCount,
                           static_cast<double>(std::max(s.timeLimit - s.timeUsed, 0.0f)));
            return formatText("%s Step %d: [TIMED %.0fs] Collect %dx %s", mark, n, static_cast<double>(s.timeLimit),
                       s.requiredCount, namedItem(s.item, "items"));
        case QuestStepKind::Find:
            return formatText("%s Step %d: Find %s", mark, n, (s.findName.empty() ? s.targetName : s.findName).c_str());
        default: break;
    }
    // Reached by a collect step without an item and by any kind the switch does not know.
    return formatText("%s Step %d: %s", mark, n, s.description.c_str());
}

std::string questRewardLine(const QuestDef& q) {
    if (q.rewardItem == 0) return formatText("Reward: %d coins  +%d XP", q.rewardCoins, q.rewardXp);
    // The panel names only the two rewards the story hands out; any other
    // reward is a surprise until it is in the bag.
    const char* label = q.rewardItem == IT_WINGS ? "Wings of Ascension"
                        : q.rewardItem == IT_DIAMOND ? "Diamond Gem"
                                                     : "Special Item";
    return formatText("Reward: %d coins  +%d XP  + %s x%d", q.rewardCoins, q.rewardXp, label, q.rewardItemCount);
}

std::vector<std::vector<std::string>> questStepBlocks(const QuestDef& q) {
    std::vector<std::vector<std::string>> blocks;
    // Folding comes before wrapping, so the 52 characters are counted on the text that is drawn.
    for (size_t i = 0; i < q.steps.size(); ++i)
        blocks.push_back(wrapText(foldForFont8x8(questStepText(q.steps[i], static_cast<int>(i), q.currentStep)), 52));
    return blocks;
}

float questContentHeight(const std::vector<std::vector<std::string>>& blocks) {
    float total = 0.0f;
    // A step without lines still takes one row. Blocks of one and three lines give 20 + 52 = 72.
    // buildSteps advances by the same sum, and the two must change together or the end of the list
    // scrolls to the wrong place.
    for (const auto& b : blocks) total += 16.0f * static_cast<float>(std::max<size_t>(1, b.size())) + 4.0f;
    return total;
}

std::string questShownLine(const std::string& line) { return cutWithMark(line, 58); }

std::string questShownTitle(const std::string& title) {
    // A scholar's title has no length of its own: uncut, it ran over the
    // status label and the close box.
    return cutWithMark(title, 36, "..");
}

namespace {

// Both closeBox() and layQuestPanel use this look, which keeps the reported close box on the drawn
// one.
const FramedWindowLook QUEST_FRAME = ruledWindowLook(RuledWindowColours{.ground = {0.05f, 0.06f, 0.10f},
                                                                           .edge = {0.7f, 0.6f, 0.1f},
                                                                           .bar = {0.08f, 0.10f, 0.20f},
                                                                           .rule = {0.6f, 0.5f, 0.1f},
                                                                           .title = {1.0f, 0.85f, 0.2f},
                                                                           .close = {0.5f, 0.1f, 0.1f},
                                                                           .closeBevel = true});

// ACCEPT, TURN IN and CLOSE: the label textDx in and 8 up.
ButtonFace questButtonFace(PmRgb fill, float alpha, PmRgb text, float textDx) {
    return placedLabelFace(fill, alpha, text, 1.1f, textDx, 8);
}

// A step line's glyphs: 0.9 of the font's 8 pixels.
constexpr float STEP_SCALE = 0.9f;

// The steps, and the scroll a press on their bar asks for (-1 none).
float buildSteps(WidgetPanel& p, const QuestPanelLayout& l, const QuestDef& q) {
    const float x0 = l.x0;
    const PmBtn box = l.list();
    const float bottom = box.y, top0 = box.y + box.h;
    const auto blocks = questStepBlocks(q);
    const float total = questContentHeight(blocks);
    // At 0 the first step touches the top edge, at 1 the last gap ends on the bottom edge. With a
    // total of 300 and a scroll of 0.5 the content is pushed up by 45.
    const float offset = total > LIST_H ? (total - LIST_H) * g_questPanelScroll : 0.0f;
    float top = top0 + offset;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const float height = 16.0f * static_cast<float>(std::max<size_t>(1, blocks[i].size()));
        const float blockTop = top;
        // Moved on before the skip below, so that blocks outside the box still take up their
        // space.
        top -= height + 4.0f;
        if (blockTop < bottom || blockTop - height > top0) continue;
        const int si = static_cast<int>(i);
        if (si == q.currentStep) {
            // The band reaches 2 pixels below the block and is cut to the box by hand, since a
            // rectangle pushed as it is would stick out over the title or the reward. A block just
            // beyond an edge can leave nothing to draw.
            const float lo = std::max(blockTop - height - 2.0f, bottom), hi = std::min(blockTop, top0);
            if (hi - lo > 0.0f) pm_pushRect(p.rects, x0 + 10, lo, 422, hi - lo, 0.08f, 0.12f, 0.18f, 0.85f);
        }
        float r = 0.5f, g = 0.5f, b = 0.5f;
        if (si < q.currentStep) r = 0.3f, g = 0.8f, b = 0.3f;
        else if (si == q.currentStep) r = 1.0f, g = 1.0f, b = 0.3f;
        // The block's lines are rows 16 apart in the list's box, each drawn
        // only while it stands wholly inside (a line scrolled up to the top
        // edge no longer shows above it).
        const std::vector<std::string>& lines = blocks[i];
        // blockTop already carries the scroll. A block at 500 has its lines at 484, 468 and so on
        // downwards.
        const ScrollListLayout rows{box, blockTop - 16.0f, 16.0f};
        scrollList(
            p, rows, 0.0f, lines.size(), [](size_t) { return 8.0f * STEP_SCALE; },
            [&](size_t k, float y) {
                pm_pushText(p.glyphs, questShownLine(lines[k]), x0 + 16, y, STEP_SCALE, r, g, b, 1.0f);
            });
    }
    // A list that fits has no bar.
    if (total <= LIST_H) return -1.0f;
    // The position asked for is handed back, not stored, so drawing never moves the list.
    return scrollBar(p, l.track(), total, g_questPanelScroll, ScrollBarLook{});
}

}  // namespace

PmBtn QuestPanelLayout::closeBox() const { return framedWindowLayout(panel(), QUEST_FRAME).close; }

QuestPanelPress layQuestPanel(int w, int h, const QuestDef& q, const PointerState& pointer, bool generating,
                              float time, std::vector<float>& rects, std::vector<float>& glyphs) {
    const QuestPanelLayout l = questPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    WidgetPanel panel{rects, glyphs, pointer};
    QuestPanelPress pressed;
    // The title is folded first, so the cut counts drawn characters.
    const std::string title = q.title.empty() ? std::string("Quest") : questShownTitle(foldForFont8x8(q.title));
    pressed.closeBox = framedWindow(panel, l.panel(), title, QUEST_FRAME).closePressed;
    const QuestStatusLabel st = questStatusLabel(q.status);
    // A title of 36 characters at scale 1.1 is 36 x 8 x 1.1 = 316.8 pixels wide, which leaves
    // about 23 for its inset before this label. Moving the label means changing the cut in
    // questShownTitle.
    pm_pushText(glyphs, st.text, x0 + 340, y0 + 318, 1.0f, st.r, st.g, st.b, 1.0f);

    if (generating) {
        pm_pushRect(rects, x0 + 8, y0 + 294, 220, 14, 0.05f, 0.1f, 0.2f, 0.75f);
        // The brightness swings between 0.1 and 1.0. A press passes time 0, which changes nothing
        // but the colour.
        const float p = 0.55f + 0.45f * std::sin(3.5f * time);
        pm_pushText(glyphs, "* AI Scholar generating quest...", x0 + 12, y0 + 296, 0.85f, 0.3f * p, 0.8f * p, p, 1.0f);
    }

    const PmBtn list = l.list();
    // Pushed before buildSteps, so the current step's band follows its background in rects.
    pm_pushRect(rects, list.x, list.y, list.w, list.h, 0.04f, 0.04f, 0.08f, 0.85f);
    pressed.scroll = buildSteps(panel, l, q);

    // The reward stands between the steps and the rule over the buttons, the
    // endgame mark between the buttons: over them, the buttons hid both.
    pm_pushRect(rects, x0 + 4, y0 + 40, 452, 1, 0.4f, 0.35f, 0.1f, 0.5f);
    pm_pushText(glyphs, questRewardLine(q).c_str(), x0 + 14, y0 + 48, 1.0f, 1.0f, 0.8f, 0.2f, 1.0f);
    // Compares the stored title, not the folded and cut one. The mark's 21 characters span x0 +
    // 150 to x0 + 318, between TURN IN's end at 118 and CLOSE's start at 370.
    if (q.title == "The Sky Citadel")
        pm_pushText(glyphs, "*** ENDGAME QUEST ***", x0 + 150, pm_textMiddle(l.accept(), 1.0f), 1.0f, 0.7f, 0.3f,
                    1.0f, 1.0f);

    // ACCEPT and TURN IN share a corner, so at most one may be laid out. In any other status
    // neither exists and both flags stay false.
    if (q.status == static_cast<uint8_t>(QuestStatus::Offered)) {
        const ButtonFace face = questButtonFace({0.1f, 0.35f, 0.12f}, 0.95f, {0.3f, 1.0f, 0.4f}, 12);
        pressed.accept = button(panel, l.accept(), "ACCEPT", face);
    } else if (q.status == static_cast<uint8_t>(QuestStatus::ReadyToTurn)) {
        const ButtonFace face = questButtonFace({0.1f, 0.28f, 0.38f}, 0.95f, {0.3f, 0.9f, 1.0f}, 10);
        pressed.turnIn = button(panel, l.turnIn(), "TURN IN", face);
    }
    const ButtonFace closeFace = questButtonFace({0.2f, 0.06f, 0.06f}, 0.9f, {1.0f, 0.4f, 0.4f}, 10);
    pressed.close = button(panel, l.close(), "CLOSE", closeFace);
    return pressed;
}

void buildQuestPanel(int w, int h, const QuestDef& q, float mx, float my, bool generating, float time,
                     std::vector<float>& rects, std::vector<float>& glyphs) {
    // With the pointer up there is no press to report, so the result is dropped.
    layQuestPanel(w, h, q, PointerState{mx, my, false}, generating, time, rects, glyphs);
}

namespace {

NPC* questGiver() {
    // An id of 0 means that no giver is chosen. The giver is looked up again on each call, so one
    // that has died or gone ends the drawing.
    if (!g_npcs || g_questPanelNPC == 0) return nullptr;
    NPC* n = g_npcs->find(g_questPanelNPC);
    return n && !n->dead ? n : nullptr;
}

}  // namespace

QuestDef& questPanelQuest(const NPC& giver) {
    // A villager asked before anyone gave it a quest offers nothing: the log
    // keeps no empty quest that could be accepted and never finished.
    if (giver.quest.title.empty() && giver.quest.steps.empty() && !g_playerQuestLog.count(questGiverName(giver))) {
        static QuestDef none;
        // The one static object is shared by all such givers, so it is emptied on each call, and
        // anything written through an earlier reference is lost.
        none = QuestDef{};
        return none;
    }
    // A giver whose own quest is empty also comes here once the log has an entry under its name.
    return playerQuest(giver);
}

bool questPanelHasNpc() { return questGiver() != nullptr; }

void drawQuestPanel(int w, int h, PmFlushFn flush) {
    const NPC* giver = questGiver();
    if (!giver) return;
    // The mouse counts y from the top, the panel from the bottom: in a height of 720 a mouse y of
    // 100 becomes 620.
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    std::vector<float> rects, glyphs;
    buildQuestPanel(w, h, questPanelQuest(*giver), mx, my, g_questAIGenerating, g_runClock, rects, glyphs);
    flush(rects, glyphs, w, h);
}
