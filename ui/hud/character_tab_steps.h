#pragma once
#include <functional>

#include "ui/story/quest_log_tab.h"

class PlayerHUD;

// The character screen's presses that go on to another screen's code, so a
// test can watch where a press goes. Every member is the game's own, and the
// screen calls it as it stands; a test puts every one back with
// `g_characterTabSteps = CharacterTabSteps{};`.
struct CharacterTabSteps {
    // A left press inside the QUESTS tab's content box (cursor x, y from the
    // bottom, framebuffer size): the quest log's rows.
    std::function<void(PlayerHUD& hud, float mx, float my, int W, int H)> questLogPress = pressQuestLogTab;
};
extern CharacterTabSteps g_characterTabSteps;
