#pragma once
#include <glm/glm.hpp>

// What a player figure wears, filled by the caller for one draw of an avatar.
// The five pieces follow the first five equipment slots (head, chest, legs,
// feet, hands); the clothes colours replace the body colour only when the
// override is set.
struct ArmorVisuals {
    bool headWorn = false;
    glm::vec3 headColor{0.5f, 0.5f, 0.5f};
    bool chestWorn = false;
    glm::vec3 chestColor{0.4f, 0.4f, 0.45f};
    bool legsWorn = false;
    glm::vec3 legsColor{0.35f, 0.35f, 0.4f};
    bool feetWorn = false;
    glm::vec3 feetColor{0.3f, 0.3f, 0.35f};
    bool handsWorn = false;
    glm::vec3 handsColor{0.45f, 0.45f, 0.5f};
    bool clothesOverride = false;
    glm::vec3 shirtColor{0.25f, 0.45f, 0.8f};
    glm::vec3 sleeveColor{0.25f, 0.45f, 0.8f};
    glm::vec3 trouserColor{0.2f, 0.2f, 0.55f};
};
