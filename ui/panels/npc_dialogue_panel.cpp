/*
 * Turns an NPC and the shared dialogue state into rectangles and glyphs, flushed together once a
 * frame. The draw entry point finds the NPC, works out which order the pointer is on and stores
 * that, with the description box's bottom edge, for the press handler to use later. Layout,
 * history and description list serve both drawing and presses: the same functions that push the
 * geometry return the scroll a press asks for, so a change of geometry there moves both at once.
 * Text rows are kept in bottom-up order and read back in reverse when listed downward.
 */
#include "ui/panels/npc_dialogue_panel.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_tier_names.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "kit/widgets/text_field.h"

// A row's index is the order's identity. dialogueOrderAt and buildOrders bar index 3 for anyone
// not human, orderDescription picks its hints by 0, 1, 3 and 5, and the press handler passes the
// index to runNpcOrder. Moving or inserting a row means changing all of these. The three numbers
// are the colour that tints the button and its description.
const NpcOrder NPC_ACTION_BTNS[NPC_ORDER_COUNT] = {
    {"Build", "You decide to improve or build something nearby. Describe what you build in 1 sentence.", 0.4f, 0.6f, 1.0f},
    {"Farm", "You go to harvest crops or gather food nearby. Describe what you harvest in 1 sentence.", 0.3f, 0.8f, 0.3f},
    {"Trade", "You call out to nearby NPCs offering to trade goods. Describe your offer in 1 sentence.", 0.9f, 0.8f, 0.2f},
    {"Follow", "You tell {PLAYER} you will follow them for now. Say so in 1 sentence.", 0.5f, 0.9f, 0.9f},
    {"Guild", "You propose forming or joining a guild with {NPC}. Name the guild and its purpose briefly.", 0.8f, 0.4f, 1.0f},
    {"Patrol", "You announce you are patrolling the area for threats. Describe in 1 sentence.", 1.0f, 0.5f, 0.3f},
    {"Guild Build", "You accept a guild construction assignment and describe the structure you will build.", 0.4f, 0.8f, 0.6f},
    {"Mentor", "You agree to guide {PLAYER} through their current quest, offering wisdom and tips.", 1.0f, 0.85f, 0.3f},
    {"Go Spy", "You accept a covert mission to infiltrate a rival guild. Describe your cover story briefly.", 0.5f, 0.5f, 0.7f},
};

// The pointer's height in the last frame that had an order hovered. drawNpcDialoguePanel writes it
// and npcDialogueClick reads it, so it means something only while g_npcActionHover is 0 or more.
float g_npcActionBoxBottom = 0.0f;

namespace {
// The title's colour is the NPC's tier's, set on a copy per frame.
const FramedWindowLook DIALOGUE_FRAME = ruledWindowLook(RuledWindowColours{.ground = {0.06f, 0.05f, 0.1f},
                                                                           .edge = {0.55f, 0.3f, 0.9f},
                                                                           .bar = {0.1f, 0.07f, 0.18f},
                                                                           .rule = {0.55f, 0.3f, 0.9f},
                                                                           .title = {},
                                                                           .close = {0.55f, 0.1f, 0.1f}});

// NEXT, TRADE and CLOSE: the label 12 (CLOSE 10) in and 6 up.
ButtonFace dialogueButtonFace(PmRgb fill, float alpha, PmRgb text, float textDx) {
    return placedLabelFace(fill, alpha, text, 1.1f, textDx, 6);
}
}  // namespace

// Taken from the same look the frame is drawn with, so the press area follows the drawn box if the
// look changes.
PmBtn DialogueLayout::closeBox() const { return framedWindowLayout(panel(), DIALOGUE_FRAME).close; }

// Centres the 480 by 300 window alone; the orders and their description hang outside its right
// edge. In a 1920 x 1080 framebuffer the corner is (720, 390), the CHOICES column starts at x 1210
// and the description box at 1326.
DialogueLayout dialogueLayout(int w, int h) { return {(w - 480.0f) / 2.0f, (h - 300.0f) / 2.0f}; }

// Gives -1 when no order is hit. Follow is skipped for anyone not human, so it neither lights up
// nor takes a press; buildOrders greys it by the same condition, and the two must stay in step.
int dialogueOrderAt(const DialogueLayout& l, const NPC& npc, float mx, float my) {
    for (int i = 0; i < NPC_ORDER_COUNT; ++i) {
        if (i == 3 && npc.kind != MobKind::Human) continue;
        if (l.order(i).contains(mx, my)) return i;
    }
    return -1;
}

// Wraps up to five lines ending at `line`, oldest first, so the current line's first row is the
// last element. Counting back wraps past the start of the list, and since no more lines are taken
// than exist, none appears twice. No lines give no rows.
std::vector<std::string> dialogueHistoryRows(const NPC& npc, int line) {
    std::vector<std::string> rows;
    const int c = static_cast<int>(npc.dialogueLines.size());
    if (c == 0) return rows;
    const int n = std::min(5, c);
    for (int k = n - 1; k >= 0; --k) {
        const int idx = ((line - k) % c + c) % c;
        // The rows go up the box, so a line's last row comes first: its
        // first row then stands on top and the line reads downward.
        std::vector<std::string> wrapped = wrapText(foldForFont8x8(npc.dialogueLines[idx]), 52);
        rows.insert(rows.end(), std::make_move_iterator(wrapped.rbegin()), std::make_move_iterator(wrapped.rend()));
    }
    return rows;
}

// The 150 and 16 repeat the box height and row step used in dialogueHistory, so they have to
// change together.
float dialogueThumb(size_t m) { return scrollThumbLength(150.0f, 16.0f * static_cast<float>(m), 20.0f); }

// `order` indexes the table unchecked, so callers must rule out -1 first. `my` becomes the box's
// bottom edge, and the box grows upward from it.
OrderDescription orderDescription(int order, float my) {
    OrderDescription d;
    std::vector<std::string> text = wrapText(NPC_ACTION_BTNS[order].prompt, 42);
    // Drawn from the bottom up: the last row lowest, so the text reads down.
    d.rows.assign(text.rbegin(), text.rend());
    if (order == 3) d.hint = "[Sets NPC to follow you]";
    if (order == 5) d.hint = "[Sets NPC to patrol/wander]";
    if (order == 0 || order == 1) d.hint = "[NPC becomes idle/working]";
    // Each row takes 14, with 20 more for a hint or 4 without. Three rows and a hint need 62 and
    // fit whole; nine rows without a hint need 130, so the box stops at 120 and 10 must be
    // scrolled.
    d.content = 14.0f * static_cast<float>(d.rows.size()) + (d.hint ? 20.0f : 4.0f);
    d.box = std::min(d.content, 120.0f);
    d.bottom = my;
    return d;
}

namespace {

// Each tag carries its own leading space, so it can follow the gender mark directly. Roles not
// listed add nothing, among them the 3, 5 and 6 that npcBuildColony hands out.
const char* roleTag(int role) {
    switch (role) {
        case 1: return " [Herder]";
        case 2: return " [Hunter]";
        case 7: return " [Spy]";
        case 8: return " [Tourist]";
        case 9: return " [Guild Builder]";
        case 10: return " [Mentor]";
        default: return "";
    }
}

void pushMood(std::vector<float>& glyphs, int mood, float x, float y) {
    struct Tag {
        const char* text;
        float r, g, b;
    };
    static const Tag TAGS[5] = {{nullptr, 0, 0, 0},
                                {"[Happy]", 0.3f, 1.0f, 0.4f},
                                {"[Fearful]", 0.9f, 0.8f, 0.1f},
                                {"[Angry]", 1.0f, 0.2f, 0.1f},
                                {"[Grieving]", 0.5f, 0.5f, 0.8f}};
    // Entry 0 has a null text, so this test must come before the push. A further mood needs both a
    // new entry and a higher bound here.
    if (mood < 1 || mood > 4) return;
    pm_pushText(glyphs, TAGS[mood].text, x, y, 0.9f, TAGS[mood].r, TAGS[mood].g, TAGS[mood].b, 1.0f);
}

// The question field: a well brighter while typed into, a faint rule along
// its foot.
void dialogueQuestionBox(std::vector<float>& rects, const PmBtn& r, bool focused) {
    if (focused)
        pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.12f, 0.12f, 0.2f, 0.95f);
    else
        pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.08f, 0.08f, 0.12f, 0.95f);
    pm_pushRect(rects, r.x, r.y, r.w, 1, 0.3f, 0.3f, 0.5f, 0.6f);
}

// A question wider than the field shows its end, where typing happens,
// typed into or not; the invitation shows only while nobody types.
TextFieldLook dialogueQuestionLook(bool editing) {
    return TextFieldLook{.caret = "|",
                         .textScale = 1.0f,
                         .text = {1.0f, 1.0f, 1.0f},
                         .padX = 8,
                         .centred = false,
                         .textDy = 10,
                         .endWhenIdle = true,
                         .hint = editing ? "" : "Pose a question...",
                         .hintAlpha = 0.7f,
                         .hintOwnColour = true,
                         .hintColour = {0.4f, 0.4f, 0.5f},
                         .box = dialogueQuestionBox};
}

}  // namespace

// Draws the history and also answers its bar: a result of 0 or more is the new scroll fraction to
// store, a negative one means the bar took nothing. The function never stores it itself;
// npcDialogueClick does.
float dialogueHistory(WidgetPanel& p, const DialogueLayout& l, const NPC& npc) {
    const float x0 = l.x0, y0 = l.y0;
    const PmBtn box{x0 + 8, y0 + 90, 464, 150};
    pm_pushRect(p.rects, box.x, box.y, box.w, box.h, 0.04f, 0.04f, 0.08f, 0.85f);
    const std::vector<std::string> rows = dialogueHistoryRows(npc, g_dialogueLine);
    const size_t m = rows.size();
    // Twelve rows make 192, which is 42 more than the box holds, so a scroll fraction of 0.5
    // shifts the list by 21. When everything fits, the excess is held at 0 and the fraction has no
    // effect.
    const float content = 16.0f * static_cast<float>(m);
    // Newest on top: the list runs down from the last row, and scrolling
    // brings the older rows below up into the box.
    const float scroll = std::max(content - box.h, 0.0f) * g_dialogueScroll;
    scrollList(p, ScrollListLayout{box, y0 + 232.0f, 16.0f}, scroll, m, [](size_t) { return 8.0f; },
               [&](size_t i, float y) {
                   // Reads the rows from the back, because dialogueHistoryRows puts the topmost
                   // one last.
                   pm_pushText(p.glyphs, rows[m - 1 - i].c_str(), x0 + 16, y, 1.0f, 0.95f, 0.92f, 1.0f, 1.0f);
               });
    return scrollBar(p, l.historyTrack(), content, g_dialogueScroll, ScrollBarLook{});
}

namespace {

// Draws the column of orders and, for a hover of 0 or more, the description beside it. The hover
// must come from dialogueOrderAt, which never returns a barred order; `my` sets where the
// description box stands.
void buildOrders(const DialogueLayout& l, const NPC& npc, float my, int hover, std::vector<float>& rects,
                 std::vector<float>& glyphs) {
    const float x0 = l.x0, y0 = l.y0;
    pm_pushRect(rects, x0 + 490, y0 + 306, 110, 18, 0.08f, 0.08f, 0.14f, 0.9f);
    pm_pushText(glyphs, "CHOICES", x0 + 508, y0 + 308, 0.9f, 0.6f, 0.8f, 1.0f, 1.0f);
    for (int i = 0; i < NPC_ORDER_COUNT; ++i) {
        const NpcOrder& o = NPC_ACTION_BTNS[i];
        const PmBtn b = l.order(i);
        const bool hov = i == hover;
        const bool barred = i == 3 && npc.kind != MobKind::Human;
        const float a = barred ? 0.35f : hov ? 1.0f : 0.88f;
        // The ground is the order's own colour at 18 percent, so Farm's 0.3, 0.8, 0.3 becomes
        // 0.054, 0.144, 0.054, with a strip in the full colour on the left.
        pm_pushRect(rects, b.x, b.y, b.w, b.h, 0.18f * o.r, 0.18f * o.g, 0.18f * o.b, a);
        pm_pushRect(rects, b.x, b.y, 4, b.h, o.r, o.g, o.b, a);
        if (hov) pm_pushRect(rects, b.x, b.y + 26, b.w, 2, o.r, o.g, o.b, 0.9f);
        if (barred) {
            pm_pushText(glyphs, o.label, x0 + 500, b.y + 8, 1.05f, 0.4f, 0.4f, 0.4f, 1.0f);
            pm_pushText(glyphs, "(human only)", x0 + 498, b.y + 8, 0.7f, 0.5f, 0.5f, 0.6f, 1.0f);
        } else {
            pm_pushText(glyphs, o.label, x0 + 500, b.y + 8, 1.05f, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    if (hover < 0) return;
    const NpcOrder& o = NPC_ACTION_BTNS[hover];
    const OrderDescription d = orderDescription(hover, my);
    pm_pushRect(rects, x0 + 606, d.bottom, 280, d.box, 0.04f, 0.04f, 0.12f, 0.94f);
    pm_pushRect(rects, x0 + 606, d.bottom, 280, 2, o.r, o.g, o.b, 0.7f);
    // This panel is given no pointer and the result is dropped: here the list is only drawn, and
    // presses on its bar are handled in npcDialogueClick.
    WidgetPanel panel{rects, glyphs};
    orderDescriptionList(panel, l, d, g_npcActionScroll);
    // The hint stands above the text only when nothing scrolls. With three rows the box is 62
    // high, the rows sit 36, 22 and 8 above its bottom and the hint 54. In a capped box that place
    // belongs to the scrolling rows, so the hint is left out.
    if (d.content <= d.box && d.hint)
        pm_pushText(glyphs, d.hint, x0 + 610, d.bottom + d.box - 8, 0.75f, o.r, o.g, o.b, 1.0f);
}

}  // namespace

// Returns -1 when there is no text or all of it fits, since no bar is drawn then; otherwise it
// returns the bar's answer, which the caller stores if it is not negative.
float orderDescriptionList(WidgetPanel& p, const DialogueLayout& l, const OrderDescription& d, float scroll) {
    const float x0 = l.x0;
    const size_t n = d.rows.size();
    if (n == 0) return -1.0f;
    // d.rows go up the box from its bottom, the text's last line lowest; the
    // list reads them down from the first line. At scroll 1 the last line
    // stands 8 over the box's bottom; at 0 every row is lowered by what does
    // not fit, the first line on top.
    const ScrollListLayout rows{PmBtn{x0 + 606, d.bottom, 280, d.box}, d.bottom + 8.0f + 14.0f * static_cast<float>(n - 1),
                                14};
    // Nine rows without a hint hide 10. At scroll 0 the first row drops from 120 to 110 above the
    // bottom, inside the 120 high box, and the last falls from 8 to -2; at scroll 1 the shift is
    // 0.
    const float hidden = std::max(d.content - d.box, 0.0f);
    scrollList(p, rows, -hidden * (1.0f - scroll), n, [](size_t) { return 8.0f; },
               [&](size_t i, float y) {
                   pm_pushText(p.glyphs, d.rows[n - 1 - i].c_str(), x0 + 610, y, 1.0f, 0.8f, 0.85f, 0.92f, 1.0f);
               });
    if (d.content <= d.box) return -1.0f;
    ScrollBarLook look;
    look.track[3] = 0.6f;
    look.lit = look.thumb;
    look.leastThumb = 15.0f;
    return scrollBar(p, PmBtn{x0 + 878, d.bottom, 6, d.box}, d.content, scroll, look);
}

// Changes no shared state, but reads the question text, the typing flag, the current line and both
// scroll fractions from globals. Hover and time come in as arguments, so the caller decides which
// order is lit and whether the caret shows.
void buildNpcDialoguePanel(int w, int h, const NPC& npc, float mx, float my, int hover, double time,
                           std::vector<float>& rects, std::vector<float>& glyphs) {
    const DialogueLayout l = dialogueLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    const std::string name = foldForFont8x8(npcDisplayName(npc));
    const int tier = npcTierIndex(npc.tier);
    char buf[161];
    // The size of 65 cuts the title to 64 characters. The buffer is written over for the status
    // line below, so the frame has to be drawn before that.
    std::snprintf(buf, 65, "[%s] %s", NPC_TIER_NAMES[tier], name.c_str());
    FramedWindowLook frame = DIALOGUE_FRAME;
    std::copy(NPC_TIER_RGB[tier], NPC_TIER_RGB[tier] + 3, frame.title);
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, l.panel(), buf, frame);

    std::snprintf(buf, sizeof buf, "%s (%s)%s  Age:%d  Lvl:%d  HP:%.0f/%.0f", mobDesc(npc.kind).name,
                  npc.gender == 1 ? "F" : "M", roleTag(npc.role), npc.age, npc.level, npc.hp, npc.maxHp);
    pm_pushText(glyphs, buf, x0 + 8, y0 + 258, 0.9f, 0.65f, 0.65f, 0.85f, 1.0f);
    pushMood(glyphs, npc.mood, x0 + 390, y0 + 258);
    // A maximum of zero or less gives an empty bar instead of a division by zero, and the clamp
    // keeps the fill within its groove. At 15 of 20 the fill is 0.75 x 464 = 348 wide.
    const float health = npc.maxHp > 0.0f ? std::clamp(npc.hp / npc.maxHp, 0.0f, 1.0f) : 0.0f;
    pm_pushRect(rects, x0 + 8, y0 + 246, 464, 6, 0.15f, 0.07f, 0.07f, 0.9f);
    pm_pushRect(rects, x0 + 8, y0 + 246, 464 * health, 6, 0.8f, 0.15f, 0.15f, 1.0f);

    // The pointer here is never pressed, so the returned scroll is ignored.
    dialogueHistory(panel, l, npc);

    // The caret is on for the first half of each second and off for the second: at 3.2 the floor
    // of 6.4 is 6, even, so it shows; at 3.7 it is 7 and it does not.
    const bool caretOn = static_cast<long>(std::floor(2.0 * time)) % 2 == 0;
    textField(panel, l.field(), g_dialogueInput, g_dialogueEditing, caretOn, dialogueQuestionLook(g_dialogueEditing));

    button(panel, l.next(), "NEXT", dialogueButtonFace({0.15f, 0.08f, 0.25f}, 0.95f, {0.7f, 0.5f, 1.0f}, 12));
    // npcDialogueClick tests the same flag, so without a shop the button is neither drawn nor
    // pressable.
    if (npc.hasShop)
        button(panel, l.trade(), "TRADE", dialogueButtonFace({0.08f, 0.18f, 0.12f}, 0.95f, {0.3f, 1.0f, 0.5f}, 12));
    button(panel, l.close(), "CLOSE", dialogueButtonFace({0.2f, 0.06f, 0.06f}, 0.9f, {1.0f, 0.4f, 0.4f}, 10));

    buildOrders(l, npc, my, hover, rects, glyphs);
}

void drawNpcDialoguePanel(int w, int h, PmFlushFn flush) {
    static int s_lastHover = -1;
    const NPC* npc = g_npcs && g_dialogueNPC ? g_npcs->find(g_dialogueNPC) : nullptr;
    // Cleared before the early return, so that with the NPC gone no old hover keeps the
    // description bar answering presses.
    g_npcActionHover = -1;
    if (!npc) return;
    // The mouse counts down from the top while overlay y grows upward: at height 720 a mouse y of
    // 100 becomes 620.
    const float mx = static_cast<float>(g_mouseX), my = static_cast<float>(h - g_mouseY);
    g_npcActionHover = dialogueOrderAt(dialogueLayout(w, h), *npc, mx, my);
    // A different order, or none, starts the next description from scroll 0, its first line on
    // top. This must run before the build below, which reads the scroll.
    if (g_npcActionHover != s_lastHover) g_npcActionScroll = 0.0f;
    s_lastHover = g_npcActionHover;
    if (g_npcActionHover >= 0) g_npcActionBoxBottom = my;
    std::vector<float> rects, glyphs;
    buildNpcDialoguePanel(w, h, *npc, mx, my, g_npcActionHover, glfwGetTime(), rects, glyphs);
    flush(rects, glyphs, w, h);
}
