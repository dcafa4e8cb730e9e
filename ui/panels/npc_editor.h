#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/npc_types.h"
#include "kit/overlay.h"

struct NPC;
struct QuestDef;
struct ClickEvent;

// The NPC wand editor: a keyboard property sheet over one live NPC, with an
// attributes tab (17 rows) and a quest tab (16 rows). Every commit is written
// into the NPC at once.

constexpr int NBT_ATTR_ROWS = 17;
constexpr int NBT_QUEST_ROWS = 16;

// Opens the editor on `id` with every field, tab and scroll reset. A client
// joined to another player's game gets nothing: the host's next snapshot
// would undo its edits.
void openNpcEditor(NpcId id);
void closeNpcEditor();

// A number typed into a numeric row: leading blanks skipped, the leading
// number read; nothing when there is none or it is not finite.
std::optional<double> parseEditorNumber(const std::string& text);

const char* nbtAttrLabel(int row);
// The row's value as shown, or as put into the input when editing starts.
std::string nbtAttrValue(const NPC& n, int row, bool forEditing);
// Writes a committed attribute; text that holds no acceptable number leaves
// the field as it was. Returns true when the NPC changed.
bool commitNpcAttr(NPC& n, int row, const std::string& text);

std::string nbtQuestLabel(int row);
std::string nbtQuestValue(const QuestDef& q, int row, bool forEditing);
bool commitQuestField(QuestDef& q, int row, const std::string& text);
// Delete on a quest row: removes the step it belongs to (step rows only).
bool deleteQuestStep(QuestDef& q, int row);

// The editor's keys; always true while the editor is open (it takes them all).
bool npcEditorKey(int key, int action, int mods);
// Any mouse press while the editor is open closes it.
void npcEditorClick(const ClickEvent& ev);

// The first visible quest row (kept between frames, as the panel scrolls).
int nbtQuestScroll();
void buildNbtPanel(int w, int h, const NPC& n, std::vector<float>& rects, std::vector<float>& glyphs);
void drawNbtPanel(int w, int h);
