// The whole bestiary: a default NPC of every kind goes through the dispatch,
// in the NPC pass and in the single-creature render, and draws the stage-0
// body of its builder at its own scale.
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_dispatch.h"

namespace {

using K = MobKind;

// Every kind in kind order with the box count of its builder at stage 0 for
// a default NPC (idle, eyes open, on land, unhurt). A Pirate wears the Human's body.
const struct {
    MobKind kind;
    size_t boxes;
} BESTIARY[] = {
    {K::Human, 6},      {K::Sheep, 25},      {K::Wolf, 36},         {K::Bunny, 26},         {K::Giraffe, 69},
    {K::Crab, 28},      {K::Scorpion, 35},   {K::Horse, 34},        {K::Goblin, 14},        {K::Skeleton, 15},
    {K::Ant, 21},       {K::Bear, 44},       {K::BearCub, 10},      {K::Beaver, 21},        {K::Bee, 16},
    {K::Bird, 27},      {K::Cat, 22},        {K::Chipmunk, 25},     {K::Clownfish, 22},     {K::Crow, 27},
    {K::Dingo, 26},     {K::Dragon, 79},     {K::Fish, 19},         {K::GiantBee, 19},      {K::Goat, 32},
    {K::Goldfish, 21},  {K::Kangaroo, 19},   {K::Pig, 29},          {K::Raccoon, 23},       {K::Shark, 18},
    {K::Snowman, 15},   {K::Squirrel, 22},   {K::Velociraptor, 34}, {K::MantaRay, 23},      {K::Stingray, 28},
    {K::Snail, 10},     {K::Starfish, 6},    {K::Sunfish, 26},      {K::Penguin, 10},       {K::Seal, 15},
    {K::WaterBlob, 13}, {K::LavaBlob, 16},   {K::TRex, 34},         {K::StoneGolem, 15},    {K::Pirate, 6},
    {K::CaveBat, 30},   {K::FireGolem, 34},  {K::SandColossus, 15}, {K::AncientTreant, 15}, {K::Kraken, 18},
    {K::FrostWyrm, 79}, {K::SeaSerpent, 18}, {K::MadWizard, 18},    {K::Ranger, 19},        {K::Elf, 23},
};
static_assert(std::size(BESTIARY) == MOB_KIND_COUNT);

TEST(Bestiary, TheTableHoldsEveryKindInOrder) {
    for (int i = 0; i < MOB_KIND_COUNT; ++i) EXPECT_EQ(kindIndex(BESTIARY[i].kind), i);
}

TEST(Bestiary, EveryKindDrawsItsBuilderInThePassAndTheSingleRender) {
    for (const auto& row : BESTIARY) {
        const int k = kindIndex(row.kind);
        NPC n;
        n.kind = row.kind;
        NPCManager m;
        CreatureRenderer draw{m};
        m.admit(n);
        std::vector<float> pass, single;
        draw.buildRenderBatch(pass);
        CreatureRenderer::buildSingleNPC(single, n, 0.0f);
        const CreatureBuilderEntry e = creatureBuilder(k);
        ASSERT_NE(e.build, nullptr) << "kind " << k << " has no body";
        EXPECT_FALSE(pass.empty()) << "kind " << k;
        EXPECT_EQ(decodeBoxes(pass).size(), row.boxes) << "pass, kind " << k;
        EXPECT_EQ(decodeBoxes(single).size(), row.boxes) << "single render, kind " << k;
        // At phase 0 the swing is 0 too, so either argument is 0.
        std::vector<float> direct;
        e.build(direct, n, glm::scale(glm::mat4(1.0f), glm::vec3(NPCManager::DESC[k].scale)), 0.0f);
        EXPECT_TRUE(sameBatch(single, direct)) << "the single render draws kind " << k << " at its DESC scale";
        expectPassDrawsWith(e.build, n, 0.0f);
    }
}

TEST(Bestiary, APirateIsDrawnAsAHuman) {
    std::vector<float> human, pirate;
    for (auto [kind, out] : {std::pair{K::Human, &human}, std::pair{K::Pirate, &pirate}}) {
        NPCManager m;
        CreatureRenderer draw{m};
        NPC n;
        n.kind = kind;
        n.animPhase = 0.8f;
        m.admit(n);
        draw.buildRenderBatch(*out);
    }
    EXPECT_FALSE(pirate.empty());
    EXPECT_TRUE(sameBatch(pirate, human));
}

}  // namespace
