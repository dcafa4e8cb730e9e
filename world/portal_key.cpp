/*
 * Unpadded decimals with comma separators keep different cells from sharing a key.
 */
#include "world/portal_key.h"

std::string portalKey(glm::ivec3 cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y) + "," + std::to_string(cell.z);
}
