#pragma once
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

struct ClickEvent;

// The guild founding panel: a name field, CREATE and CANCEL. Opened by E on
// an unrecorded Guild Chest or Guild Table by a player in no guild; a
// founding records and claims that block and opens the headquarters panel
// on it as its owner. Its state is input/panel_state.h's.

// The panel reads from the top down: the title, the prompt above the field,
// the buttons along the bottom. Offsets are taken down from the panel's top
// edge; down(t, e) is where an element e high with its top t below that edge
// starts in overlay y (which grows upward).
struct GuildCreateLayout {
    float px = 0, py = 0;
    static constexpr float W = 420, H = 200;
    float down(float t, float e) const { return py + H - t - e; }
    PmBtn field() const { return {px + 18, down(76, 28), 384, 28}; }
    PmBtn create() const { return {px + 60, down(152, 28), 110, 28}; }
    PmBtn cancel() const { return {px + 250, down(152, 28), 110, 28}; }
};
GuildCreateLayout guildCreateLayout(int W, int H);

// The one founding routine of CREATE and Enter. With an empty name or no
// world it does nothing (the panel stays open). Otherwise it closes the
// panel; when the registry accepted the name it records the block as the
// new guild's, writes the guild blocks, claims the block, saves the guilds
// where this game holds the server files and opens the headquarters panel
// as owner. True when a guild was founded.
bool foundGuildFromPanel();

// What a press on the panel lands on, as laid out and drawn.
struct GuildCreatePress {
    bool field = false, create = false, cancel = false;
};
// Lays out and draws the panel in three batches, each flushed on its own
// (the window with its title and prompt; the field; the buttons), and
// answers the pointer.
GuildCreatePress layGuildCreatePanel(int W, int H, const PointerState& pointer, PmFlushFn flush);
void drawGuildCreatePanel(int W, int H, PmFlushFn flush);
void drawGuildCreatePanel(int W, int H);

// A left press while the panel is open (every press is the panel's).
void guildCreatePanelClick(const ClickEvent& ev);
// The panel's keys: Enter founds, Backspace erases, Escape closes; every key
// is the panel's while it is open.
bool guildCreateKeys(int key, int action, int mods);
