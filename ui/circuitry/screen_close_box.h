#pragma once
// The red close box of the circuitry's own screens (terminal, peripheral
// panel, script editor, blueprint editor). Those screens count y down from
// the window's top and lay their glyphs with the top row first; the close box
// is the kit's flat button drawn into their batches, so a press is taken on
// the box the picture shows.
#include "circuitry/circuitry.h"
#include "kit/widgets/button.h"

// The widgets' panel over a screen's batches: shapes into `shapes`, glyphs
// into `text`, laid as the screens lay theirs. No pointer: the box does not
// change under it.
WidgetPanel screenWidgetPanel(Circuitry::TermBatch& shapes, Circuitry::TermBatch& text);
// A flat close box of red `red` with a white "X" of scale textScale whose
// top-left corner stands (textDx, textDy) in from the box's.
ButtonFace screenCloseFace(float red, float textScale, float textDx, float textDy);
