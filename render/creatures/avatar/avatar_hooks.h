#pragma once
#include <functional>

#include <glm/glm.hpp>

class CreatureRenderer;
struct ArmorVisuals;

// The creatures' and the player's (as the camera stands) shadows, as the
// world renderer's casters of each cascade; none while `creatures` is null.
std::function<void(const glm::mat4& lightViewProj, int cascade)> creatureShadowCasters(CreatureRenderer* creatures);
// The player's skinned figure, as the camera stands and wearing `armor`,
// under the mirrored view-projection of the water reflection; nothing
// without a camera.
void drawReflectedAvatar(CreatureRenderer& creatures, const glm::mat4& viewProj, const ArmorVisuals& armor);

// The skin editor's preview: draws the textured avatar at the origin, given
// projection x view and the skin texture. Nothing while no creature renderer
// exists (g_creatureRenderer); the box then shows only its background.
void drawSkinPreviewAvatar(const glm::mat4& projView, unsigned skinTex);
extern float g_skinPreviewAngle;  // radians; the frame loop turns it while the editor is open
