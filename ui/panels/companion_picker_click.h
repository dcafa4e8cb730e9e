#pragma once
#include <glm/glm.hpp>

#include "npc/npc_manager.h"

struct ClickEvent;

// Opens the starting-companion picker afresh: first page, nothing chosen.
void openCompanionPicker();

// Makes candidate `choice` (0..25) the player's first companion at pos:
// "My " and the candidate's name, level 1, knowing TACKLE, following and
// kept in the NPC file. Its id, NO_NPC when the manager refused it.
NpcId makeStartingCompanion(NPCManager& m, int choice, glm::vec3 pos);

// A left press on the open picker, on the page last drawn: the arrows turn
// that page, a card of it chooses its candidate, CONFIRM with a choice makes the companion and closes the
// picker. A refused companion keeps the picker open with its choice.
void companionPickerClick(const ClickEvent& ev);
