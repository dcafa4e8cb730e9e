/*
 * Edits one live NPC from the keyboard through two tabs, attributes and quest, and draws the
 * window that shows them. Every row travels the same path: Enter copies the row's raw value into
 * the tab's text buffer, and a second Enter parses that buffer and writes it into the NPC. Row
 * numbers alone tie the labels, value readers and commit functions together, so a new or moved row
 * must change in each of them. The target is kept as an id in shared globals and looked up again
 * for each key press and frame, so an NPC that has disappeared yields null instead of a stale
 * pointer. Open, tab, selection and scroll state live outside the functions, and openNpcEditor
 * resets them before a session.
 */
#include "ui/panels/npc_editor.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/text_field.h"

namespace {

// First visible quest row. buildNbtPanel recomputes it from the selected row on each draw of the
// quest tab, so key handling only has to move g_questField.
int qScrollOff = 0;

// The position in this table is the row number that nbtAttrValue and commitNpcAttr switch on.
// Inserting a label in the middle shifts every later row, so both switches must be renumbered with
// it.
const char* const ATTR_LABELS[NBT_ATTR_ROWS] = {
    "Name",   "Kind (0-54)",  "HP",           "Max HP",  "Level",      "Tint R",         "Tint G",        "Tint B",
    "Aggression", "Lunge Chance", "Strafe Weight", "Defense", "Limb Speed", "Statue (0/1)", "Trigger Radius",
    "Any Entity (0/1)", "Trigger Dialogue"};

// Indexed by the quest status; commitQuestField accepts just 0 to 4, the same five entries.
const char* const STATUS_NAMES[5] = {"None", "Offered", "Active", "ReadyToTurn", "Complete"};

// The combat gene each gene row edits.
int geneOf(int row) {
    // Callers pass rows 8 to 11 only. Row 11 falls to the default and edits gene 6, so the genes
    // between 2 and 6 have no row here.
    switch (row) {
        case 8: return 0;
        case 9: return 1;
        case 10: return 2;
        default: return 6;
    }
}

// The format must consume exactly one double, since the compiler cannot check a format passed as a
// variable. Text longer than 63 characters is cut to fit, not overrun.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}
std::string fmtInt(long long v) { return std::to_string(v); }

// Accepts a decimal number and drops its fraction towards zero, so "3.9" gives 3 and "-0.5" gives
// 0.
std::optional<int> parseInt(const std::string& text) {
    const std::optional<double> v = parseEditorNumber(text);
    // The range is tested while the value is still a double, because converting a double that does
    // not fit in an int is undefined behaviour.
    if (!v || *v < static_cast<double>(std::numeric_limits<int>::min()) ||
        *v > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::trunc(*v));
}

// Finite doubles can still lie beyond a float's range, such as 1e300; those are refused here,
// before the narrowing cast.
std::optional<float> parseFloat(const std::string& text) {
    const std::optional<double> v = parseEditorNumber(text);
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

// Null when there is no manager, no target (id 0) or no NPC with that id any more. Callers must
// test the result and should not keep it beyond the current call.
NPC* editorTarget() { return g_npcs && g_nbtTarget ? g_npcs->find(g_nbtTarget) : nullptr; }

// Each tab has its own editing flag. The tab cannot change during typing, because npcEditorKey
// handles the typing case before it looks at Tab.
bool typing() { return g_nbtTab == 0 ? g_nbtEditing : g_questEditing; }

// A bevelled window on a green mount, corner marks round the mount, a
// bevelled title bar 24 high with a bright rule just below it, and no close
// box (Escape closes the editor).
const FramedWindowLook NBT_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                 .ground = {0.06f, 0.09f, 0.07f, 0.97f},
                                 .edgeColour = {0.45f, 0.85f, 0.35f},
                                 .cornerArm = 9,
                                 .mount = 5,
                                 .mountColour = {0.4f, 0.55f, 0.3f, 1.0f},
                                 .barHeight = 24,
                                 .bar = {0.08f, 0.2f, 0.1f},
                                 .barBevel = true,
                                 .ruleHeight = 2,
                                 .rule = {0.35f, 0.8f, 0.35f},
                                 .ruleBelowBar = true,
                                 .titleScale = 1.15f,
                                 .titleDx = 8,
                                 .titleDrop = 19,
                                 .title = {0.55f, 1.0f, 0.55f},
                                 .closeSize = 0};

// A row's value, typed into while it is edited: from x0 + 175 to 4 short of
// the row's right edge, 7 up from the row's bottom, on the row's own band or
// bevel.
void nbtValueField(WidgetPanel& p, float x0, float rowY, const std::string& value, bool editing, PmRgb colour) {
    const TextFieldLook look{.textScale = 1.0f,
                             .text = {colour.r, colour.g, colour.b},
                             .padX = 4,
                             .centred = false,
                             .textDy = 7,
                             .box = textFieldOnGround};
    textField(p, PmBtn{x0 + 171, rowY, 275, 24}, value, editing, editing, look);
}

}  // namespace

std::optional<double> parseEditorNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // A plus sign is no part of the conversion's grammar; skip one.
    if (first < last && *first == '+') ++first;
    double v = 0.0;
    // from_chars stops at the first character that does not continue the number, so "12abc" reads
    // as 12, while "abc" is an error. It also ignores the locale: the decimal separator is a point
    // everywhere.
    const auto r = std::from_chars(first, last, v);
    // The error test catches missing numbers and overflow such as "1e999". The finite test is
    // needed as well, since from_chars accepts the words "inf" and "nan".
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void openNpcEditor(NpcId id) {
    const Network& net = Network::get();
    if (net.isJoined() && !net.isHosting()) return;
    // Checked before any state changes, so a bad id leaves an editor that is already open as it
    // was.
    if (!g_npcs || !g_npcs->find(id)) return;
    g_nbtTarget = id;
    g_nbtTab = 0;
    g_nbtField = 0;
    g_nbtScrollOff = 0;
    g_questField = 0;
    qScrollOff = 0;
    g_nbtInput.clear();
    g_questInput.clear();
    g_nbtEditing = false;
    g_questEditing = false;
    g_nbtOpen = true;
    // Takes no arguments, so the open flag is set before the call, here as in closeNpcEditor.
    updateCursorMode();
}

// Text still being typed is thrown away, not committed. Tab, selection and scroll keep their
// values, since openNpcEditor resets them.
void closeNpcEditor() {
    g_nbtOpen = false;
    g_nbtTarget = 0;
    g_nbtInput.clear();
    g_nbtEditing = false;
    g_questInput.clear();
    g_questEditing = false;
    updateCursorMode();
}

const char* nbtAttrLabel(int row) { return row >= 0 && row < NBT_ATTR_ROWS ? ATTR_LABELS[row] : ""; }

// The two forms differ where the display adds something that must not be typed back: placeholders
// such as "(none)", and the kind's name after its number. Editing starts from the bare value,
// otherwise an unchanged Enter could store "(none)" as a name.
std::string nbtAttrValue(const NPC& n, int row, bool forEditing) {
    switch (row) {
        case 0: return n.name.empty() && !forEditing ? "(none)" : n.name;
        case 1: {
            const int k = static_cast<int>(n.kind);
            if (forEditing) return fmtInt(k);
            return fmtInt(k) + "  (" + mobDesc(n.kind).name + ")";
        }
        case 2: return fmt("%.1f", n.hp);
        case 3: return fmt("%.1f", n.maxHp);
        case 4: return fmtInt(n.level);
        // Rows 5, 6 and 7 map to tint components 0, 1 and 2.
        case 5: case 6: case 7: return fmt("%.2f", n.tint[row - 5]);
        case 8: case 9: case 10: case 11: return fmt("%.2f", n.genome.genes[geneOf(row)]);
        case 12: return fmt("%.1f", n.animRate);
        case 13: return fmtInt(n.statue ? 1 : 0);
        case 14: return fmt("%.1f", n.triggerRadius);
        case 15: return fmtInt(n.triggerAnyEntity ? 1 : 0);
        case 16: return n.triggerDialogue.empty() && !forEditing ? "(none)" : n.triggerDialogue;
        default: return "";
    }
}

bool commitNpcAttr(NPC& n, int row, const std::string& text) {
    // Empty text is a refusal for every row, so a name or trigger dialogue can be replaced here
    // but not blanked.
    if (text.empty()) return false;
    if (row == 0) {
        n.name = text;
        return true;
    }
    if (row == 16) {
        n.triggerDialogue = text;
        // New dialogue puts the trigger back to armed and not fired; a new radius in row 14 does
        // the same.
        n.triggerArmed = true;
        n.triggerFired = false;
        return true;
    }
    // The whole-number rows are handled apart so that they go through parseInt, with its
    // truncation and int range. For the two switches, any non-zero number means on.
    if (row == 1 || row == 4 || row == 13 || row == 15) {
        const std::optional<int> v = parseInt(text);
        if (!v) return false;
        switch (row) {
            case 1:
                // The check has to precede the cast, because the kind is later handed to mobDesc
                // for the title and the row's text.
                if (!validMobKind(*v)) return false;
                n.kind = static_cast<MobKind>(*v);
                return true;
            case 4: n.level = *v; return true;
            case 13: n.statue = *v != 0; return true;
            default: n.triggerAnyEntity = *v != 0; return true;
        }
    }
    const std::optional<float> v = parseFloat(text);
    if (!v) return false;
    switch (row) {
        // Health is limited by the present maximum, so the maximum must be raised first: with
        // maxHp 20, typing 50 stores 20.
        case 2: n.hp = std::clamp(*v, 0.0f, n.maxHp); return true;
        case 3:
            // No creature lives with a maximum below one hit point: the
            // downed tilt and the health bars divide by it.
            n.maxHp = std::max(*v, 1.0f);
            // Keeps hp at or below the maximum. At 40 of 40, a new maximum of 25 gives 25 of 25;
            // raising the maximum leaves hp alone.
            n.hp = std::min(n.hp, n.maxHp);
            return true;
        case 5: case 6: case 7: n.tint[row - 5] = *v; return true;
        // Genes are held within 0 to 1, so typing 1.5 stores 1 and still counts as a change.
        case 8: case 9: case 10: case 11: n.genome.genes[geneOf(row)] = std::clamp(*v, 0.0f, 1.0f); return true;
        case 12: n.animRate = *v; return true;
        case 14:
            n.triggerRadius = *v;
            n.triggerArmed = true;
            n.triggerFired = false;
            return true;
        default: return false;
    }
}

std::string nbtQuestLabel(int row) {
    switch (row) {
        case 0: return "Quest Title";
        case 1: return "Status (0-4)";
        case 2: return "Coin Reward";
        case 3: return "XP Reward";
        default: break;
    }
    if (row < 4 || row >= NBT_QUEST_ROWS) return "";
    char buf[32];
    // From row 4 on, rows come in pairs, description then count, which gives six steps in 16 rows.
    // Row 7 is 3 past the start: odd, so a count, and 3 / 2 + 1 makes it "Step 2 Count".
    std::snprintf(buf, sizeof buf, (row - 4) % 2 == 0 ? "Step %d Desc" : "Step %d Count", (row - 4) / 2 + 1);
    return buf;
}

std::string nbtQuestValue(const QuestDef& q, int row, bool forEditing) {
    switch (row) {
        case 0: return q.title.empty() && !forEditing ? "(none)" : q.title;
        case 1: {
            if (forEditing) return fmtInt(q.status);
            // The index is capped at 4 because the stored status could be larger than the table; a
            // status of 7 would show as "7  (Complete)".
            return fmtInt(q.status) + "  (" + STATUS_NAMES[std::min<int>(q.status, 4)] + ")";
        }
        case 2: return fmtInt(q.rewardCoins);
        case 3: return fmtInt(q.rewardXp);
        default: break;
    }
    if (row < 4 || row >= NBT_QUEST_ROWS) return "";
    const size_t k = static_cast<size_t>((row - 4) / 2);
    const bool desc = (row - 4) % 2 == 0;
    // Rows exist for six steps however many the quest has. A row past the last step shows what a
    // commit there would begin from: an empty description or a count of 1.
    if (k >= q.steps.size()) return desc ? (forEditing ? "" : "(add step)") : "1";
    if (!desc) return fmtInt(q.steps[k].requiredCount);
    return q.steps[k].description.empty() && !forEditing ? "(empty)" : q.steps[k].description;
}

bool commitQuestField(QuestDef& q, int row, const std::string& text) {
    if (text.empty() || row < 0 || row >= NBT_QUEST_ROWS) return false;
    if (row == 0) {
        q.title = text;
        return true;
    }
    const bool desc = row >= 4 && (row - 4) % 2 == 0;
    std::optional<int> v;
    // The number is parsed before the quest is touched, so bad text in a count row adds no steps.
    // Every row other than a description has a value in v from here on.
    if (!desc) {
        v = parseInt(text);
        if (!v) return false;
    }
    switch (row) {
        case 1:
            if (*v < 0 || *v > 4) return false;
            q.status = static_cast<uint8_t>(*v);
            return true;
        case 2: q.rewardCoins = *v; return true;
        case 3: q.rewardXp = *v; return true;
        default: break;
    }
    // Committing to a step that does not exist creates it and any steps before it. In a quest
    // without steps, row 8 gives index 2, so three steps are added and the third receives the
    // description.
    const size_t k = static_cast<size_t>((row - 4) / 2);
    while (q.steps.size() <= k) q.steps.emplace_back();
    if (desc)
        q.steps[k].description = text;
    else
        q.steps[k].requiredCount = *v;
    return true;
}

// Either row of a pair removes the whole step, and the steps after it move up by one.
bool deleteQuestStep(QuestDef& q, int row) {
    if (row < 4 || row >= NBT_QUEST_ROWS) return false;
    const size_t k = static_cast<size_t>((row - 4) / 2);
    if (k >= q.steps.size()) return false;
    q.steps.erase(q.steps.begin() + static_cast<std::ptrdiff_t>(k));
    // Keeps currentStep a valid index after the list shrinks: at index 2 of three steps, one
    // deletion makes it 1. With no steps left it becomes 0. Testing for above zero first keeps a
    // negative value out of the unsigned cast.
    if (q.currentStep > 0 && static_cast<size_t>(q.currentStep) >= q.steps.size())
        q.currentStep = std::max(0, static_cast<int>(q.steps.size()) - 1);
    return true;
}

bool npcEditorKey(int key, int action, int /*mods*/) {
    if (!g_nbtOpen) return false;
    // Releases are swallowed too, so no other handler sees half of a key press the editor took.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    NPC* n = editorTarget();
    const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
    if (typing()) {
        // References to the active tab's buffer and flag let one block serve both tabs. No
        // characters are added here; this block only deletes, commits or cancels.
        std::string& input = g_nbtTab == 0 ? g_nbtInput : g_questInput;
        bool& editing = g_nbtTab == 0 ? g_nbtEditing : g_questEditing;
        if (key == GLFW_KEY_BACKSPACE) {
            if (!input.empty()) input.pop_back();
        } else if (enter) {
            // With empty text or a vanished NPC nothing is written, yet editing still ends. It
            // also ends when the commit refuses the text, and the row then shows its old value.
            if (n && !input.empty()) {
                if (g_nbtTab == 0)
                    commitNpcAttr(*n, g_nbtField, input);
                else
                    commitQuestField(n->quest, g_questField, input);
            }
            editing = false;
            input.clear();
        } else if (key == GLFW_KEY_ESCAPE) {
            editing = false;
            input.clear();
        }
        return true;
    }
    // Reached only when nothing is being typed, so the first Escape cancels an edit and a second
    // one closes the editor.
    if (key == GLFW_KEY_ESCAPE) {
        closeNpcEditor();
        return true;
    }
    if (key == GLFW_KEY_TAB) {
        g_nbtTab = g_nbtTab == 0 ? 1 : 0;
        g_nbtField = 0;
        g_questField = 0;
        return true;
    }
    if (g_nbtTab == 0) {
        if (key == GLFW_KEY_UP) {
            g_nbtField = std::max(g_nbtField - 1, 0);
            if (g_nbtField < g_nbtScrollOff) g_nbtScrollOff = g_nbtField;
        } else if (key == GLFW_KEY_DOWN) {
            g_nbtField = std::min(g_nbtField + 1, NBT_ATTR_ROWS - 1);
            // The window holds ten rows. Moving from row 9 to 10 at offset 0 makes the offset 1.
            // The attribute scroll has to be moved here, because drawing merely clamps it and does
            // not follow the selection.
            if (g_nbtField > g_nbtScrollOff + 9) g_nbtScrollOff = g_nbtField - 9;
        } else if (enter && n) {
            g_nbtInput = nbtAttrValue(*n, g_nbtField, true);
            g_nbtEditing = true;
        }
        return true;
    }
    if (key == GLFW_KEY_UP) {
        g_questField = std::max(g_questField - 1, 0);
    } else if (key == GLFW_KEY_DOWN) {
        g_questField = std::min(g_questField + 1, NBT_QUEST_ROWS - 1);
    } else if (enter && n) {
        g_questInput = nbtQuestValue(n->quest, g_questField, true);
        g_questEditing = true;
    } else if (key == GLFW_KEY_DELETE && n) {
        // Does nothing on the four quest-wide rows or on a step not yet created.
        deleteQuestStep(n->quest, g_questField);
    }
    return true;
}

void npcEditorClick(const ClickEvent&) { closeNpcEditor(); }

int nbtQuestScroll() { return qScrollOff; }

// Fills the vertex lists without flushing them. The y axis points up, so the title is at the high
// end and rows descend by subtraction. Although the NPC is const, the call does write the shared
// scroll offsets.
void buildNbtPanel(int w, int h, const NPC& n, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float x0 = (static_cast<float>(w) - 460.0f) / 2.0f, y0 = (static_cast<float>(h) - 440.0f) / 2.0f;
    const bool attrs = g_nbtTab == 0;
    char buf[128];
    const std::string name = n.name.empty() ? std::string("(unnamed)") : foldForFont8x8(n.name);
    std::snprintf(buf, 128, "NPC WAND  [%s]  %s", mobDesc(n.kind).name, name.c_str());
    WidgetPanel frame{rects, glyphs};
    framedWindow(frame, PmBtn{x0, y0, 460, 440}, buf, NBT_FRAME);
    // Tabs.
    if (attrs) {
        pm_pushBevelRect(rects, x0, y0 + 388, 229, 26, 0.12f, 0.28f, 0.14f, 1.0f, false);
        pm_pushRect(rects, x0, y0 + 411, 229, 3, 0.35f, 0.9f, 0.4f, 1.0f);
        pm_pushBevelRect(rects, x0 + 231, y0 + 388, 229, 26, 0.05f, 0.08f, 0.12f, 1.0f, false);
        pm_pushText(glyphs, "NPC ATTRIBUTES", x0 + 32.2f, y0 + 394, 1.0f, 0.55f, 1.0f, 0.55f, 1.0f);
        pm_pushText(glyphs, "QUEST EDITOR", x0 + 271.4f, y0 + 394, 1.0f, 0.38f, 0.55f, 0.45f, 1.0f);
    } else {
        pm_pushBevelRect(rects, x0, y0 + 388, 229, 26, 0.05f, 0.1f, 0.06f, 1.0f, false);
        pm_pushBevelRect(rects, x0 + 231, y0 + 388, 229, 26, 0.1f, 0.18f, 0.28f, 1.0f, false);
        pm_pushRect(rects, x0 + 231, y0 + 411, 229, 3, 0.4f, 0.75f, 1.0f, 1.0f);
        pm_pushText(glyphs, "NPC ATTRIBUTES", x0 + 32.2f, y0 + 394, 1.0f, 0.38f, 0.65f, 0.35f, 1.0f);
        pm_pushText(glyphs, "QUEST EDITOR", x0 + 271.4f, y0 + 394, 1.0f, 0.55f, 0.9f, 1.0f, 1.0f);
    }
    pm_pushBevelRect(rects, x0, y0, 460, 20, 0.06f, 0.16f, 0.08f, 0.95f, false);
    pm_pushRect(rects, x0, y0 + 19, 460, 1, 0.3f, 0.7f, 0.3f, 0.6f);
    if (attrs) {
        pm_pushText(glyphs, "FIELD", x0 + 10, y0 + 367, 0.85f, 0.5f, 0.8f, 0.5f, 1.0f);
        pm_pushText(glyphs, "VALUE", x0 + 175, y0 + 367, 0.85f, 0.5f, 0.8f, 0.5f, 1.0f);
        pm_pushRect(rects, x0 + 4, y0 + 363, 442, 1, 0.2f, 0.5f, 0.2f, 0.5f);
        pm_pushBevelRect(rects, x0 + 447, y0 + 22, 10, 341, 0.04f, 0.08f, 0.05f, 0.85f, false);
    } else {
        pm_pushText(glyphs, "FIELD", x0 + 10, y0 + 367, 0.85f, 0.5f, 0.7f, 0.9f, 1.0f);
        pm_pushText(glyphs, "VALUE", x0 + 175, y0 + 367, 0.85f, 0.5f, 0.7f, 0.9f, 1.0f);
        pm_pushRect(rects, x0 + 4, y0 + 363, 442, 1, 0.2f, 0.4f, 0.6f, 0.5f);
        pm_pushBevelRect(rects, x0 + 447, y0 + 22, 10, 341, 0.04f, 0.07f, 0.14f, 0.85f, false);
    }
    if (attrs) {
        // With 17 rows the last offset is 7. Both row counts must stay at ten or more, since
        // std::clamp needs its lower bound not to exceed the upper.
        g_nbtScrollOff = std::clamp(g_nbtScrollOff, 0, NBT_ATTR_ROWS - 10);
        const int first = g_nbtScrollOff;
        for (int r = first; r < std::min(first + 10, NBT_ATTR_ROWS); ++r) {
            // Rows are 26 apart and their bands 24 high, which leaves a gap of 2 between them.
            const float y = y0 + 337 - 26.0f * (r - first);
            const bool editing = r == g_nbtField && g_nbtEditing;
            const std::string value = foldForFont8x8(editing ? g_nbtInput : nbtAttrValue(n, r, false));
            if (r == g_nbtField) {
                pm_pushBevelRect(rects, x0 + 4, y - 3, 442, 24, 0.14f, 0.38f, 0.18f, 0.92f, false);
                // Inside the row's box (from x0 + 4), not across its left edge.
                pm_pushText(glyphs, ">", x0 + 8, y + 3, 1.1f, 0.35f, 1.0f, 0.45f, 1.0f);
                pm_pushText(glyphs, ATTR_LABELS[r], x0 + 22, y + 4, 1.0f, 0.75f, 1.0f, 0.7f, 1.0f);
                nbtValueField(frame, x0, y - 3, value, editing, {1.0f, 1.0f, 0.35f});
            } else {
                if (r % 2)
                    pm_pushRect(rects, x0 + 4, y - 3, 442, 24, 0.05f, 0.09f, 0.06f, 0.6f);
                else
                    pm_pushRect(rects, x0 + 4, y - 3, 442, 24, 0.07f, 0.12f, 0.08f, 0.6f);
                pm_pushText(glyphs, ATTR_LABELS[r], x0 + 22, y + 4, 1.0f, 0.5f, 0.72f, 0.5f, 1.0f);
                nbtValueField(frame, x0, y - 3, value, false, {0.88f, 0.88f, 0.65f});
            }
        }
        // The thumb covers the visible share of the track: 341 * 10 / 17, about 200.6. At offset 0
        // its bottom is about 140.4 above the track's, so its top meets the track's top; at offset
        // 7 it rests on the bottom.
        const float th = 341.0f * 10.0f / NBT_ATTR_ROWS;
        const float ty = std::min(std::max(y0 + 22, y0 + 22 + 341.0f * (1.0f - (first + 10.0f) / NBT_ATTR_ROWS)),
                                  y0 + 363 - th);
        pm_pushRect(rects, x0 + 448, ty, 8, th, 0.25f, 0.72f, 0.35f, 0.95f);
        pm_pushBevelRect(rects, x0 + 400, y0 + 22, 24, 24, 0.25f, 0.65f, 0.35f, 0.85f, false);
        // A live swatch of the tint, inset by 2 on each side so that the bevel pushed before it
        // remains as a border.
        pm_pushRect(rects, x0 + 402, y0 + 24, 20, 20, n.tint[0], n.tint[1], n.tint[2], 1.0f);
        pm_pushText(glyphs, "UP/DOWN=nav  ENTER=edit  TAB=quest  ESC=close  Scroll=wheel", x0 + 4, y0 + 3, 0.78f,
                    0.3f, 0.7f, 0.4f, 0.85f);
        return;
    }
    g_questField = std::clamp(g_questField, 0, NBT_QUEST_ROWS - 1);
    // Scrolls just far enough to show the selected row. From offset 0, selecting row 12 gives
    // offset 3; the last row, 15, gives 6, the largest allowed.
    int first = qScrollOff;
    if (g_questField < first) first = g_questField;
    else if (g_questField > first + 9) first = g_questField - 9;
    first = std::clamp(first, 0, NBT_QUEST_ROWS - 10);
    qScrollOff = first;
    for (int r = first; r < std::min(first + 10, NBT_QUEST_ROWS); ++r) {
        const float y = y0 + 337 - 26.0f * (r - first);
        const bool editing = r == g_questField && g_questEditing;
        const std::string value = foldForFont8x8(editing ? g_questInput : nbtQuestValue(n.quest, r, false));
        const std::string label = nbtQuestLabel(r);
        if (r == g_questField) {
            pm_pushBevelRect(rects, x0 + 4, y - 3, 442, 24, 0.1f, 0.2f, 0.36f, 0.92f, false);
            pm_pushText(glyphs, ">", x0 + 8, y + 4, 1.1f, 0.4f, 0.8f, 1.0f, 1.0f);
            pm_pushText(glyphs, label.c_str(), x0 + 22, y + 4, 1.0f, 0.65f, 0.88f, 1.0f, 1.0f);
            nbtValueField(frame, x0, y - 3, value, editing, {1.0f, 1.0f, 0.35f});
        } else {
            if (r == 4 || r % 2 == 0)
                pm_pushRect(rects, x0 + 4, y - 3, 442, 24, 0.06f, 0.1f, 0.16f, 0.6f);
            else
                pm_pushRect(rects, x0 + 4, y - 3, 442, 24, 0.04f, 0.07f, 0.12f, 0.6f);
            pm_pushText(glyphs, label.c_str(), x0 + 22, y + 4, 1.0f, 0.48f, 0.68f, 0.88f, 1.0f);
            nbtValueField(frame, x0, y - 3, value, false, {0.88f, 0.88f, 0.72f});
        }
        // Divides the quest-wide rows from the steps, in the gap above row 4. When row 4 is the
        // top visible row there is nothing above to divide, so the line is left out.
        if (r == 4 && first < 4) pm_pushRect(rects, x0 + 4, y + 22, 442, 1, 0.3f, 0.55f, 0.85f, 0.45f);
    }
    const float th = 341.0f * 10.0f / NBT_QUEST_ROWS;
    const float ty =
        std::min(std::max(y0 + 22, y0 + 22 + 341.0f * (1.0f - (first + 10.0f) / NBT_QUEST_ROWS)), y0 + 363 - th);
    pm_pushRect(rects, x0 + 448, ty, 8, th, 0.25f, 0.55f, 1.0f, 0.95f);
    // Counts every step of the quest, including those beyond the six that have rows.
    std::snprintf(buf, 64, "%d step(s)  DEL=remove step", static_cast<int>(n.quest.steps.size()));
    pm_pushText(glyphs, buf, x0 + 4, y0 + 3, 0.78f, 0.4f, 0.6f, 0.9f, 0.85f);
    pm_pushText(glyphs, "ENTER=edit  TAB=attrs  ESC=close  UP/DOWN=nav", x0 + 207, y0 + 3, 0.78f, 0.3f, 0.55f, 0.8f,
                0.85f);
}

// Draws nothing when the NPC can no longer be found. The open flag is not changed here, so the
// editor goes on taking keys until it is closed.
void drawNbtPanel(int w, int h) {
    const NPC* n = editorTarget();
    if (!n) return;
    std::vector<float> rects, glyphs;
    buildNbtPanel(w, h, *n, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
