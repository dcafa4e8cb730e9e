#pragma once
#include <string>

#include <glm/glm.hpp>

#include "world/block_type.h"

// One peripheral on the open computer's network, shown as a terminal tab.
struct PeriphTab {
    std::string label;  // "LAMP-1" ..., or a camera's or handycam's own name
    std::string kind;   // "lamp", "torch", "trigger", "lever", "button", "zip", "sat_recv", "handycam", "camera", "block"
    glm::ivec3 pos{0};
    BlockType type = B_AIR;  // the registered kind when the list was built
};
