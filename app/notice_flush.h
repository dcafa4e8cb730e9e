#pragma once
// The frame's notices over the play: the boxes are the HUD's
// (ui/hud/quest_notices.h), the ageing and the flush the frame's.
#include "ui/hud/quest_notices.h"

// Ages, lays out and draws the notices with one flush; nothing is drawn or
// flushed while the list is empty.
void drawQuestNotifications(int width, int height, float dt);
