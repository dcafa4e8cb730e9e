// What the blueprint editor does to the construct files and the world:
// opening, the selection and its details, PLACE, DELETE, REFRESH and
// CAPTURE of the F6/F7 box (its screen, with its keys, is
// ui/circuitry/blueprint_editor_screen).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "edit/world_edit.h"
#include "world/constructs/construct_loader.h"
#include "world/world.h"

namespace {
const char* const CAPTURE_FAILED = "ERROR: Capture failed (invalid region).";
}  // namespace

void Circuitry::openBlueprintEditor() {
    blueprintOpen = true;
    blueprintSelected = -1;
    blueprintName.clear();
    blueprintStatus.clear();
    blueprintFiles = ConstructLoader::listAll();
    blueprintInfo = BlueprintInfo{};
}

bool Circuitry::blueprintSelectionValid() const {
    return blueprintSelected >= 0 && static_cast<size_t>(blueprintSelected) < blueprintFiles.size();
}

const Circuitry::BlueprintInfo& Circuitry::selectedBlueprintInfo() {
    const std::string path = blueprintSelectionValid() ? blueprintFiles[static_cast<size_t>(blueprintSelected)] : "";
    if (blueprintInfo.index == blueprintSelected && blueprintInfo.path == path) return blueprintInfo;
    blueprintInfo = BlueprintInfo{};
    blueprintInfo.index = blueprintSelected;
    blueprintInfo.path = path;
    ConstructDef def;
    if (!path.empty() && ConstructLoader::load(path, def)) {
        BlueprintInfo& i = blueprintInfo;
        i.loaded = true;
        i.size[0] = def.sizeX, i.size[1] = def.sizeY, i.size[2] = def.sizeZ;
        i.anchor[0] = def.anchorX, i.anchor[1] = def.anchorY, i.anchor[2] = def.anchorZ;
        i.blocks = def.blocks.size();
    }
    return blueprintInfo;
}

std::string Circuitry::placeSelectedBlueprint() {
    ConstructDef def;
    if (!ConstructLoader::load(blueprintFiles[static_cast<size_t>(blueprintSelected)], def) || !constructUsable(def))
        return "ERROR: Could not load blueprint.";
    // The floor, as the F6 and F7 corners take it: -3.7 is cell -4.
    const glm::ivec3 at(static_cast<int>(std::floor(blueprintPlayerPos[0])),
                        static_cast<int>(std::floor(blueprintPlayerPos[1])),
                        static_cast<int>(std::floor(blueprintPlayerPos[2])));
    const int64_t x0 = int64_t(at.x) - def.anchorX, y0 = int64_t(at.y) - def.anchorY, z0 = int64_t(at.z) - def.anchorZ;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    std::vector<CellEdit> edits;
    size_t i = 0;
    for (int cz = 0; cz < def.sizeZ; ++cz)
        for (int cy = 0; cy < def.sizeY; ++cy)
            for (int cx = 0; cx < def.sizeX; ++cx, ++i) {
                const BlockType b = def.blocks[i];
                if (b == B_AIR) continue;  // the world keeps what stands where the construct is empty
                const int64_t wx = x0 + cx, wy = y0 + cy, wz = z0 + cz;
                if (wx < lo || wx > hi || wy < lo || wy > hi || wz < lo || wz > hi) continue;
                edits.push_back({glm::ivec3(int(wx), int(wy), int(wz)), b});
            }
    // The player's own edit: protected cells and cells with records stay,
    // and the other players get every block that is set.
    EditRequest req;
    req.actor = g_localUsername;
    req.playerActs = true;
    req.ownClick = true;
    if (!edits.empty()) applyEdits(*world, req, edits);
    return "Blueprint placed at your position.";
}

std::string Circuitry::captureBlueprint() {
    const glm::ivec3 lo = glm::min(blueprintCornerA, blueprintCornerB);
    const glm::ivec3 hi = glm::max(blueprintCornerA, blueprintCornerB);
    // Checked before anything is read or allocated: a box too large to be
    // loaded again is never captured.
    if (!constructBoxAccepted(int64_t(hi.x) - lo.x + 1, int64_t(hi.y) - lo.y + 1, int64_t(hi.z) - lo.z + 1))
        return CAPTURE_FAILED;
    const ConstructDef def = ConstructLoader::capture(*world, lo, hi, blueprintName);
    if (def.sizeX == 0) return CAPTURE_FAILED;
    if (!ConstructLoader::save(ConstructLoader::constructDir() + "/" + blueprintName + ".vcs", def))
        return "ERROR: Save failed.";
    blueprintFiles = ConstructLoader::listAll();
    blueprintInfo = BlueprintInfo{};
    const std::string status = "Captured: " + blueprintName;
    blueprintName.clear();
    return status;
}

void Circuitry::refreshBlueprintList() {
    blueprintFiles = ConstructLoader::listAll();
    blueprintSelected = -1;
    blueprintInfo = BlueprintInfo{};
    blueprintStatus = "List refreshed.";
}

void Circuitry::selectBlueprint(int32_t row) {
    blueprintSelected = row;
    blueprintInfo = BlueprintInfo{};  // a new selection reads its file again
}

void Circuitry::deleteSelectedBlueprint() {
    std::error_code ec;  // a file already gone is no error: the list is read again
    std::filesystem::remove(blueprintFiles[static_cast<size_t>(blueprintSelected)], ec);
    blueprintFiles = ConstructLoader::listAll();
    blueprintSelected = std::min(blueprintSelected, static_cast<int32_t>(blueprintFiles.size()) - 1);
    blueprintInfo = BlueprintInfo{};
    blueprintStatus = "Blueprint deleted.";
}
