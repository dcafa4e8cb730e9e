#pragma once

// The frame step of the skin editor's preview: the figure turns while the
// editor is open; an edited skin reaches its texture every frame, open or not.
void stepSkinPreview(float dt);
