#include "ui/panels/companion_picker_click.h"

#include <string>

#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "npc/companions/make_companion.h"
#include "npc/companions/pet_power.h"
#include "ui/panels/companion_picker.h"

void openCompanionPicker() {
    g_companionPickScroll = g_companionPickShownScroll = 0;
    g_companionPickChosen = -1;
    g_companionPickHover = -1;
    g_companionPickOrbit = 0.0f;
    g_companionPickerOpen = true;
    updateCursorMode();
}

NpcId makeStartingCompanion(NPCManager& m, int choice, glm::vec3 pos) {
    if (choice < 0 || choice >= COMPANION_CHOICE_COUNT) return NO_NPC;
    const NpcId id = m.spawnMob(pos, COMPANION_CHOICES[choice], 1.0f, 1.0f, 1.0f);
    NPC* n = id == NO_NPC ? nullptr : m.find(id);
    if (!n) return NO_NPC;
    const std::string name = std::string("My ") + COMPANION_NAMES[choice];
    // The given name is the one a stored companion keeps; the display name
    // is what the world's labels show.
    n->customName = name;
    n->name = name;
    // A hostile kind starts at the ladder's level near the spawn: a first
    // companion starts at the bottom, and on the player's side.
    n->level = 1;
    n->companionLevel = 1;
    n->companionXp = 0;
    n->disposition = Neutral;
    n->herdId = NO_NPC;  // it follows the player, not a herd
    n->powers = {PP_TACKLE};
    makePlayerCompanion(*n);
    return id;
}

void companionPickerClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    // The page the player saw: several clicks of one slow frame all act on
    // it, so two presses of ">" turn one page and a card chosen after them is
    // the one under the pointer on that page.
    const CompanionPickerLayout l = companionPickerLayout(ev.fbW, ev.fbH, g_companionPickShownScroll);
    if (l.hasRight() && l.rightArrow().contains(ev.mx, ev.my)) {
        g_companionPickScroll = l.scroll + 1;
        return;
    }
    if (l.hasLeft() && l.leftArrow().contains(ev.mx, ev.my)) {
        g_companionPickScroll = l.scroll - 1;
        return;
    }
    if (const int card = companionPickerCardAt(l, ev.mx, ev.my); card >= 0) {
        g_companionPickChosen = card;
        return;
    }
    const int chosen = g_companionPickChosen;
    if (chosen < 0 || chosen >= COMPANION_CHOICE_COUNT || !l.confirm().contains(ev.mx, ev.my)) return;
    if (g_npcs && g_camera) {
        const glm::vec3 at = g_camera->position + glm::vec3(1.0f, 0.0f, 0.0f);
        if (makeStartingCompanion(*g_npcs, chosen, at) == NO_NPC) return;  // the list is full: choose again later
    }
    g_companionPickerOpen = false;
    updateCursorMode();
}
