#pragma once

// Fills the slots of the player's quests and the story narrator: the frame's
// quest step, kill counting, achievements to the narrator and its pulse.
void installQuests();
