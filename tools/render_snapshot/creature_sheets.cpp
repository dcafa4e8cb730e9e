// The contact sheets of the creature families, each a few rows of NPCs.
#include "render_snapshot/creature_sheet.h"

namespace {

NPC creature(MobKind kind, int stage, float phase) {
    NPC n;
    n.kind = kind;
    const MobDesc& d = mobDesc(kind);
    n.tint[0] = d.r, n.tint[1] = d.g, n.tint[2] = d.b;
    n.evolutionStage = stage;
    n.gemColor[0] = 0.25f, n.gemColor[1] = 0.95f, n.gemColor[2] = 0.7f;
    n.gender = 1;
    n.animPhase = phase;
    return n;
}

// The meadow at stages 0 (top row) and 2 (bottom row).
std::vector<std::vector<NPC>> meadow() {
    const MobKind kinds[] = {MobKind::Horse,    MobKind::Sheep,    MobKind::Bunny, MobKind::Wolf, MobKind::Pig,
                             MobKind::Squirrel, MobKind::Chipmunk, MobKind::Cat,   MobKind::Bird, MobKind::Crow};
    std::vector<std::vector<NPC>> rows(2);
    for (int r = 0; r < 2; ++r)
        for (MobKind k : kinds) rows[r].push_back(creature(k, r == 0 ? 0 : 2, 0.7f));
    return rows;
}

// The night and the dungeons: on land (top row) and in water (bottom row),
// where the blobs show their carried ball and the bat its chase.
std::vector<std::vector<NPC>> night() {
    const MobKind kinds[] = {MobKind::Goblin,    MobKind::Skeleton,  MobKind::Elf,      MobKind::Ranger,
                             MobKind::MadWizard, MobKind::WaterBlob, MobKind::LavaBlob, MobKind::CaveBat};
    std::vector<std::vector<NPC>> rows(2);
    for (int r = 0; r < 2; ++r)
        for (MobKind k : kinds) {
            NPC n = creature(k, 0, 0.7f);
            n.alertness = 0.6f;  // lit pupils, chattering jaw
            n.walkPhase = 0.9f;
            n.blobWobble = 1.3f;
            if (r == 1) {
                n.inWater = true;
                n.blobFrozen = true;
                n.state = Chase;
            }
            rows[r].push_back(n);
        }
    return rows;
}

}  // namespace

const std::vector<NamedSheet>& creatureSheets() {
    static const std::vector<NamedSheet> sheets = {
        {"sheet_meadow.png", &meadow},
        {"sheet_night.png", &night},
    };
    return sheets;
}
