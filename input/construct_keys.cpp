/*
 * Turns three key presses into a saved box of blocks. Two of them store the player's cell as a
 * corner and raise that corner's flag; the third needs both flags, captures the box from the world
 * and writes it under a name made from the clock. The corners stay set after a save, so the same
 * box can be saved again.
 */
#include "input/construct_keys.h"

#include <cmath>
#include <ctime>
#include <iostream>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "body/camera.h"
#include "world/constructs/construct_loader.h"
#include "world/world.h"

glm::ivec3 g_sel1{0}, g_sel2{0};
bool g_sel1Set = false, g_sel2Set = false;

namespace {

// The cell the player stands in: floor, so x = -3.7 is cell -4 like every other cell.
glm::ivec3 playerCell() { return glm::ivec3(glm::floor(g_camera->position)); }

void markCorner(glm::ivec3& corner, bool& set, const char* label) {
    // playerCell reads the camera without a test of its own, so this line has to come first.
    if (!g_world || !g_camera) return;
    corner = playerCell();
    set = true;
    // Flushed: whoever watches the log sees the corner as it is set.
    std::cout << label << corner.x << "," << corner.y << "," << corner.z << std::endl;
}

// Local time to the second, such as construct_20250131_235959; the stamp's 15 characters and its
// terminator fit the buffer.
std::string timestampName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &local);
    return std::string("construct_") + buf;
}

void saveSelection() {
    if (!g_sel1Set || !g_sel2Set || !g_world) {
        std::cout << "Please set both corners first: F6 (corner A), F7 (corner B), then F8 (save)\n";
        return;
    }
    // Sorted axis by axis, so any two opposite corners will do: (5,70,-2) and (1,64,3) give lo
    // (1,64,-2) and hi (5,70,3).
    const glm::ivec3 lo = glm::min(g_sel1, g_sel2), hi = glm::max(g_sel1, g_sel2);
    const std::string name = timestampName();
    // capture refuses a box that load would refuse (too large among them).
    const ConstructDef def = ConstructLoader::capture(*g_world, lo, hi, name);
    // A zero sizeX is how a refused capture shows; stopping here keeps an empty construct from
    // being written.
    if (def.sizeX == 0) {
        std::cerr << "ERROR: Failed to capture construct (invalid dimensions)\n";
        return;
    }
    const std::string path = ConstructLoader::constructDir() + "/" + name + ".vcs";
    std::cout << "Saving construct to: " << path << "\n"
              << "Dimensions: " << def.sizeX << " x " << def.sizeY << " x " << def.sizeZ << "\n"
              << "Block count: " << def.blocks.size() << "\n";
    if (!ConstructLoader::save(path, def)) {
        std::cerr << "ERROR: Failed to save construct to: " << path << "\n"
                  << "Check directory permissions and disk space.\n";
        return;
    }
    std::cout << "SUCCESS: Construct saved to: " << path << "\n";
    g_inputHooks.constructSaved();
}

}  // namespace

void constructKey(int key) {
    if (key == GLFW_KEY_F6) markCorner(g_sel1, g_sel1Set, "Corner A set to player position: ");
    else if (key == GLFW_KEY_F7) markCorner(g_sel2, g_sel2Set, "Corner B set to player position: ");
    else if (key == GLFW_KEY_F8) saveSelection();
}
