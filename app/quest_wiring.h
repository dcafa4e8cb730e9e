#pragma once

// Fills the slots of the player's quests and the story narrator: kill
// counting and achievements to the narrator.
// The quest panel and, with the character screen published, its QUESTS tab.
void installQuests();

// Entering play: the story cast around the origin and the main quest; after
// a save's NPCs were read (npcsLoaded) only the missing quest givers come back.
void placeStoryCast(bool npcsLoaded);

class PlayerHUD;
// The wheel over the QUESTS tab of this character screen (the tab draws and
// takes its presses itself).
void installQuestLogTab(PlayerHUD& hud);
