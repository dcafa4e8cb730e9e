#pragma once

// The exchange's list scroll for the wheel: one wheel step of rows (+1
// down); the list never scrolls above its top.
void geScrollBy(int rows);
