#pragma once

// Where the skin editor's parts lie, as plain functions of the window size
// and the canvas zoom, so the drawing and the click and drag code share one
// set of numbers. Window pixels, y up from the bottom; bounds inclusive.

constexpr int SKIN_PALETTE_SIZE = 32;
extern const float SKIN_PALETTE[SKIN_PALETTE_SIZE][3];  // red, green, blue 0..1

struct SkinEditorLayout {
    int px = 0, py = 0;  // the panel's lower-left corner
    int zoom = 6;        // screen pixels per skin pixel
    int canvasX() const { return px + 182; }
    int canvasY() const { return py + 28; }
};
SkinEditorLayout skinEditorLayout(int windowW, int windowH, int zoom);

// Lower-left corner of swatch i (18 x 18); four rows of eight, row 0 on top.
int skinSwatchX(const SkinEditorLayout& l, int i);
int skinSwatchY(const SkinEditorLayout& l, int i);
// The first swatch under (x, y), -1 for none.
int skinSwatchAt(const SkinEditorLayout& l, double x, double y);
// Swatch i's colour as paint bytes (truncated), alpha 255.
void skinSwatchColour(int i, int rgba[4]);

// The red (0), green (1) or blue (2) slider under (x, y), -1 for none.
int skinSliderAt(const SkinEditorLayout& l, double x, double y);
// The channel value a slider press at x gives: 255 * clamp((x - px - 20) / 150, 0, 1), truncated.
int skinSliderValue(const SkinEditorLayout& l, double x);

bool skinSaveButtonAt(const SkinEditorLayout& l, double x, double y);
bool skinResetButtonAt(const SkinEditorLayout& l, double x, double y);

// Whether (x, y) lies on the canvas rectangle (64z x 32z, edges included).
bool skinCanvasContains(const SkinEditorLayout& l, double x, double y);
// The skin pixel a point maps to, truncating toward zero (so a point less
// than one cell left of or below the canvas maps to the edge column or row);
// false when the cell is outside the image.
bool skinCanvasCell(const SkinEditorLayout& l, double x, double y, int& column, int& row);
