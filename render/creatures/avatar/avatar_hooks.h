#pragma once
#include <functional>

#include <glm/glm.hpp>

class CreatureRenderer;

// Fills the slots the player's figure draws through: the creatures' and the
// player's shadows in each cascade, the player's skinned figure in the water
// reflection and the skin editor's turning preview.
void installAvatarRendering(CreatureRenderer& creatures);

// The skin editor's preview: draws the textured avatar at the origin, given
// projection x view and the skin texture. Unset until avatars can be drawn
// textured; the box then shows only its background.
extern std::function<void(const glm::mat4& projView, unsigned skinTex)> g_skinPreviewAvatar;
extern float g_skinPreviewAngle;  // radians; the frame loop turns it while the editor is open
