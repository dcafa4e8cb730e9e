#pragma once
#include <glm/glm.hpp>

// F6 and F7 mark the two corners of a box at the player's cell; F8 saves the
// blocks inside it as a construct file.
extern glm::ivec3 g_sel1, g_sel2;
extern bool g_sel1Set, g_sel2Set;

// One press of F6, F7 or F8 (GLFW key codes); other keys are ignored.
void constructKey(int key);
