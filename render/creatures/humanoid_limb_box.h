#pragma once
// The arm and leg box of the human-shaped bodies (players, villagers, wizard,
// ranger): its size, and its centre below the shoulder or hip pivot it hangs from.
#include <glm/glm.hpp>

inline const glm::vec3 HUMANOID_LIMB(0.25f, 0.75f, 0.25f);
inline const glm::vec3 HUMANOID_LIMB_CENTRE(0.0f, -0.375f, 0.0f);
