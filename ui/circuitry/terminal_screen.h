#pragma once
// The computer terminal window: frame, tab strip, the TERMINAL and FTP
// views and the SYSTEM INFO side panel, laid out for a W x H target (the
// game window or the 640 x 360 mirror) and then flushed; and the presses
// on it. What a tab's press does to its peripheral is the circuitry's
// (Circuitry::pressPeriphTab); the keys and the wheel are
// ui/circuitry/terminal_keys. Where the window is scrolled is the screen's
// own (g_circuitryScreenState).
#include "circuitry/circuitry.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

// The close box, y down from the top.
PmBtn terminalCloseBox(int W, int H);
// The row the tabs stand in, y down from the top: TERMINAL, FTP, then one
// tab a peripheral.
PmBtn terminalTabRow(int W);
// The tabs drawn into the panel's lists (the current one lit and underlined)
// answering the pointer: the tab it pressed, or -1. The drawing and the
// presses both go through it.
int terminalTabStrip(WidgetPanel& panel, const Circuitry& circ, int W);
// The window's batches; clamps the scroll of the lines and of the inbox.
void layoutTerminal(Circuitry& circ, int W, int H, float time, Circuitry::ScreenBatches& out);
// Lays the window out and flushes it (nothing without the 2D program).
void drawTerminal(Circuitry& circ, int W, int H, float time);
// A left press at (x, y), y from the top: false while the window is shut,
// else true (the window took it).
bool terminalHandleClick(Circuitry& circ, double x, double y, int W, int H);
