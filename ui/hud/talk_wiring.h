#pragma once

// Plugs talking into the frame's 2D pass: the speech bubbles over heads and
// the chat lines with the input line.
void installTalkViews();
