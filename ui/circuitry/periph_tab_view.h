#pragma once
// The view of a peripheral tab in the terminal's content area: the header
// every kind shares, then the kind's own state, the live picture of a
// camera or handycam, and the box whose action the tab's click carries out.
// Built into the terminal's batches without GL.
#include <glm/glm.hpp>

#include "circuitry/circuitry.h"

// The live picture's box in a W wide target: 16 : 9, as tall as the
// content area allows up to 120 pixels.
glm::vec2 previewBoxSize(float W);
// The view of `tab` (one of the open terminal's) into the terminal's batches.
void layoutPeriphTabView(Circuitry& circ, const PeriphTab& tab, float W, Circuitry::ScreenBatches& out);
