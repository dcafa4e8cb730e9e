#pragma once
// Construct files (".vcs") and the transfer between World and ConstructDef.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "world/constructs/construct_def.h"

class World;

struct ConstructLoader {
    // $HOME/.config/Brackenhold/constructs, or "constructs" without HOME;
    // created with its parents, reported on standard error.
    static std::string constructDir();
    // Full paths of the ".vcs" entries of constructDir(), in byte order.
    static std::vector<std::string> listAll();
    // False for a file that is missing, short in its header, of another
    // magic, or whose sizes or anchor are out of range.
    static bool load(const std::string& path, ConstructDef& def);
    // Writes the file whole; false when it cannot, or for a definition that
    // load would refuse (an empty one among them).
    static bool save(const std::string& path, const ConstructDef& def);
    // The box spanned by two corners; an empty definition (and a message on
    // standard error) for a box load would refuse.
    static ConstructDef capture(World& world, glm::ivec3 a, glm::ivec3 b, const std::string& name);
    // Writes the construct with its anchor at (x, y, z) in one batched write
    // (main thread); Air entries leave the world as it is when skipAir is set.
    static void place(const ConstructDef& def, World& world, int x, int y, int z, bool skipAir = true);
};
