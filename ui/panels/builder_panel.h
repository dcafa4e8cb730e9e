#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "npc/npc.h"
#include "kit/overlay.h"

class World;
struct ClickEvent;

// The Guild Builder's assignment panel: pick one of five structures, point
// the builder at a material chest, start or cancel the job. The job itself
// runs in the NPC update; the panel only fills NPC::blueprintTask.

struct BuilderBlueprint {
    const char* name;
    const char* description;
    int wood, stone;  // the materials line (display only)
};
extern const BuilderBlueprint BUILDER_BLUEPRINTS[5];
extern int g_builderBlueprint;  // the selected row; kept between openings

using BuildPlaceOp = NPC::GuildBlueprintTask::PlaceOp;

// The placements of blueprint `index` at `origin`, in queuing order: only
// cells that hold Air now (cells outside 0..255 in y are queued unseen).
std::vector<BuildPlaceOp> queueBlueprint(World& world, int index, glm::ivec3 origin);

// The job counts as building while active with work left.
bool builderIsBuilding(const NPC& npc);
// The nearest Chest or Guild Chest under 20 blocks of the NPC (the first
// found on a tie) becomes its supply chest; none found clears it.
void assignNearestChest(World& world, NPC& npc);
// Replaces the job with the selected blueprint; returns the number queued.
int startBuilding(World& world, NPC& npc, int index);
// Stops the job; the kept blueprint stays for the repairs.
void cancelBuild(NPC& npc);

struct BuilderPanelLayout {
    float x0 = 0, y0 = 0, L = 306;
    PmBtn panel() const { return {x0, y0, 460, 390}; }
    // The close box the panel's frame draws at its title bar's right end.
    PmBtn close() const;
    // The blueprint rows start 14 pixels under the rule at L, clear of the
    // "BLUEPRINT" heading between them.
    PmBtn row(int i) const { return {x0 + 14, y0 + L - 44 - 34.0f * i, 239, 30}; }
    PmBtn cancel() const { return {x0 + 14, y0 + 246, 120, 24}; }
    PmBtn start() const { return {x0 + 140, y0 + 14, 180, 32}; }
    // The ASSIGN NEAREST CHEST button; it moves with the materials lines.
    PmBtn assign(int blueprint) const;
};
BuilderPanelLayout builderPanelLayout(int w, int h, const NPC& npc);

void buildBuilderPanel(int w, int h, const NPC& npc, float mx, float my, std::vector<float>& rects,
                       std::vector<float>& glyphs);
void drawBuilderPanel(int w, int h);
void builderPanelClick(const ClickEvent& ev);
// The panel's builder, or null when it died or is gone (or no panel is open).
NPC* builderPanelNpc();
