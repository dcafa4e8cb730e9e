#pragma once

// The exchange's search text and list scroll, for the keyboard and the wheel.
void installExchangeInput();

// One wheel step of rows (+1 down); the list never scrolls above its top.
void geScrollBy(int rows);
