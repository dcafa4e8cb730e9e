#pragma once
#include <functional>

#include <glm/glm.hpp>

class CreatureRenderer;
struct ArmorVisuals;

// Fills the slot of the skin editor's turning preview.
void installAvatarRendering(CreatureRenderer& creatures);

// The creatures' and the player's (as the camera stands) shadows, as the
// world renderer's casters of each cascade; none while `creatures` is null.
std::function<void(const glm::mat4& lightViewProj, int cascade)> creatureShadowCasters(CreatureRenderer* creatures);
// The player's skinned figure, as the camera stands and wearing `armor`,
// under the mirrored view-projection of the water reflection; nothing
// without a camera.
void drawReflectedAvatar(CreatureRenderer& creatures, const glm::mat4& viewProj, const ArmorVisuals& armor);

// The skin editor's preview: draws the textured avatar at the origin, given
// projection x view and the skin texture. Unset until avatars can be drawn
// textured; the box then shows only its background.
extern std::function<void(const glm::mat4& projView, unsigned skinTex)> g_skinPreviewAvatar;
extern float g_skinPreviewAngle;  // radians; the frame loop turns it while the editor is open
