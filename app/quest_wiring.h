#pragma once

// Fills the slots of the player's quests and the story narrator: kill
// counting and achievements to the narrator.
// The quest panel and, with the character screen published, its QUESTS tab.
void installQuests();

// Entering play: the story cast around the origin and the main quest; after
// a save's NPCs were read (npcsLoaded) only the missing quest givers come back.
void placeStoryCast(bool npcsLoaded);

class PlayerHUD;
// The QUESTS tab of this character screen: drawing, presses and the wheel.
void installQuestLogTab(PlayerHUD& hud);
