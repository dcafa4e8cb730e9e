// The contact sheets of the creature families, each a few rows of NPCs.
#include "render_snapshot/creature_sheet.h"

#include <algorithm>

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

// Each kind at stages 0 (top row) and 2 (bottom row), mid-stride: tails and
// fins on their clocks, the eight-legged ones with their leg clocks spread.
std::vector<std::vector<NPC>> stagesZeroAndTwo(const std::vector<MobKind>& kinds) {
    std::vector<std::vector<NPC>> rows(2);
    for (int r = 0; r < 2; ++r)
        for (MobKind k : kinds) {
            NPC n = creature(k, r == 0 ? 0 : 2, 0.7f);
            n.walkPhase = 0.9f;
            n.tailPhase = 0.6f;
            for (int i = 0; i < 8; ++i) n.legPhase[i] = 0.785398f * static_cast<float>(i);
            rows[r].push_back(n);
        }
    return rows;
}

// The meadow.
std::vector<std::vector<NPC>> meadow() {
    return stagesZeroAndTwo({MobKind::Horse, MobKind::Sheep, MobKind::Bunny, MobKind::Wolf, MobKind::Pig,
                             MobKind::Squirrel, MobKind::Chipmunk, MobKind::Cat, MobKind::Bird, MobKind::Crow});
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

// Ice, snow, mountains, sand and the forest floor.
std::vector<std::vector<NPC>> wild() {
    return stagesZeroAndTwo({MobKind::Seal, MobKind::Penguin, MobKind::Goat, MobKind::BearCub, MobKind::Bear,
                             MobKind::Dingo, MobKind::Scorpion, MobKind::Crab, MobKind::Bee, MobKind::Ant});
}

// The sea, the shore, the swamps and the jungle.
std::vector<std::vector<NPC>> sea() {
    return stagesZeroAndTwo({MobKind::Sunfish, MobKind::Starfish, MobKind::Snail, MobKind::Stingray, MobKind::MantaRay,
                             MobKind::Goldfish, MobKind::Fish, MobKind::Clownfish, MobKind::Beaver, MobKind::Kangaroo,
                             MobKind::Velociraptor, MobKind::TRex, MobKind::Giraffe, MobKind::GiantBee});
}

// The giants and the bosses: the snowman and shark families, the dragons and
// the fire golem.
std::vector<std::vector<NPC>> giants() {
    return stagesZeroAndTwo({MobKind::Snowman, MobKind::StoneGolem, MobKind::SandColossus, MobKind::AncientTreant,
                             MobKind::Shark, MobKind::Kraken, MobKind::SeaSerpent, MobKind::Dragon,
                             MobKind::FrostWyrm, MobKind::FireGolem});
}

// The whole bestiary in kind order, eleven kinds to a band of two rows as on
// the family sheets: all 55 kinds, the Pirate in its Human body.
std::vector<std::vector<NPC>> bestiary() {
    constexpr int BAND = 11;
    std::vector<std::vector<NPC>> rows;
    for (int first = 0; first < MOB_KIND_COUNT; first += BAND) {
        std::vector<MobKind> band;
        for (int k = first; k < std::min(first + BAND, MOB_KIND_COUNT); ++k) band.push_back(static_cast<MobKind>(k));
        for (auto& row : stagesZeroAndTwo(band)) rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

const std::vector<NamedSheet>& creatureSheets() {
    static const std::vector<NamedSheet> sheets = {
        {"sheet_meadow.png", &meadow},
        {"sheet_night.png", &night},
        {"sheet_wild.png", &wild},
        {"sheet_sea.png", &sea},
        {"sheet_giants.png", &giants},
        {"sheet_bestiary.png", &bestiary},
    };
    return sheets;
}
