#pragma once

// Plugs the skin editor into the running game: the default skin, the
// editor's clicks and the canvas painting of the drag.
void installSkinEditor();
