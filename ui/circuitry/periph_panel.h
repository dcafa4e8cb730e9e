#pragma once
// The stand-alone panel of one smart block: kind, position, state and, for
// the kinds that can be worked, one action button, 360 x 420 and centred.
// What the button does to the block is the circuitry's
// (Circuitry::pressPeripheralButton).
#include "circuitry/circuitry.h"
#include "kit/overlay.h"

// The close box, y down from the top.
PmBtn periphCloseBox(int winW, int winH);

void layoutPeriphUI(Circuitry& circ, int winW, int winH, Circuitry::ScreenBatches& out);
// A left press at (mouseX, mouseY), y from the top: false while the panel is
// shut, else true; a press outside the panel closes it.
bool periphUIHandleClick(Circuitry& circ, double mouseX, double mouseY, int winW, int winH);
void drawPeriphUI(Circuitry& circ, int winW, int winH, float time);
