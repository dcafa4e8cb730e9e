#include "render/creatures/creature_dispatch.h"

#include "npc/npc_manager.h"

namespace {
using A = BuilderAnim;
void waterBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model, float) {
    NPCManager::renderWaterBlob(out, npc, model);
}
void lavaBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model, float) {
    NPCManager::renderLavaBlob(out, npc, model);
}
// Builders that run their own cycles take the raw animation phase; the rest
// the limb swing. Every kind has its case, so a new kind without one is a
// compiler warning rather than an invisible creature.
CreatureBuilderEntry table(MobKind k) {
    switch (k) {
    case MobKind::Human:
    case MobKind::Pirate:  // a Pirate's measurements are the Human's: never an invisible attacker
        return {&NPCManager::renderHuman, A::LimbSwing};
    case MobKind::Raccoon: return {&NPCManager::renderRaccoon, A::LimbSwing};
    case MobKind::Sheep: return {&NPCManager::renderSheep, A::LimbSwing};
    case MobKind::Horse: return {&NPCManager::renderHorse, A::LimbSwing};
    case MobKind::Bunny: return {&NPCManager::renderBunny, A::LimbSwing};
    case MobKind::Wolf: return {&NPCManager::renderWolf, A::LimbSwing};
    case MobKind::Pig: return {&NPCManager::renderPig, A::LimbSwing};
    case MobKind::Squirrel: return {&NPCManager::renderSquirrel, A::LimbSwing};
    case MobKind::Chipmunk: return {&NPCManager::renderChipmunk, A::LimbSwing};
    case MobKind::Cat: return {&NPCManager::renderCat, A::LimbSwing};
    case MobKind::Bird:
    case MobKind::Crow: return {&NPCManager::renderBird, A::Phase};
    case MobKind::Goblin: return {&NPCManager::renderGoblin, A::LimbSwing};
    case MobKind::Skeleton: return {&NPCManager::renderSkeleton, A::LimbSwing};
    case MobKind::Elf: return {&NPCManager::renderElf, A::LimbSwing};
    case MobKind::Ranger: return {&NPCManager::renderRanger, A::LimbSwing};
    case MobKind::MadWizard: return {&NPCManager::renderMadWizard, A::LimbSwing};
    case MobKind::CaveBat: return {&NPCManager::renderCaveBat, A::Phase};
    // The blobs take no animation argument: the slot drops it.
    case MobKind::WaterBlob: return {&waterBlob, A::LimbSwing};
    case MobKind::LavaBlob: return {&lavaBlob, A::LimbSwing};
    case MobKind::Seal: return {&NPCManager::renderSeal, A::LimbSwing};  // ignores it
    case MobKind::Penguin: return {&NPCManager::renderPenguin, A::LimbSwing};
    case MobKind::Goat: return {&NPCManager::renderGoat, A::LimbSwing};
    case MobKind::BearCub: return {&NPCManager::renderBearCub, A::LimbSwing};
    case MobKind::Bear: return {&NPCManager::renderBear, A::LimbSwing};
    case MobKind::Dingo: return {&NPCManager::renderDingo, A::LimbSwing};
    case MobKind::Scorpion: return {&NPCManager::renderScorpion, A::Phase};
    case MobKind::Crab: return {&NPCManager::renderCrab, A::Phase};
    case MobKind::Bee: return {&NPCManager::renderBee, A::Phase};
    case MobKind::Ant: return {&NPCManager::renderAnt, A::Phase};
    case MobKind::Sunfish: return {&NPCManager::renderSunfish, A::Phase};
    case MobKind::Starfish: return {&NPCManager::renderStarfish, A::Phase};
    case MobKind::Snail: return {&NPCManager::renderSnail, A::Phase};
    case MobKind::GiantBee: return {&NPCManager::renderGiantBee, A::Phase};
    // These four swim on their own walk clock and ignore the argument.
    case MobKind::Stingray: return {&NPCManager::renderStingray, A::LimbSwing};
    case MobKind::MantaRay: return {&NPCManager::renderMantaRay, A::LimbSwing};
    case MobKind::Goldfish: return {&NPCManager::renderGoldfish, A::LimbSwing};
    case MobKind::Fish:
    case MobKind::Clownfish: return {&NPCManager::renderFish, A::LimbSwing};
    case MobKind::Beaver: return {&NPCManager::renderBeaver, A::LimbSwing};
    case MobKind::Kangaroo: return {&NPCManager::renderKangaroo, A::LimbSwing};
    case MobKind::Velociraptor:
    case MobKind::TRex: return {&NPCManager::renderVelociraptor, A::LimbSwing};
    case MobKind::Giraffe: return {&NPCManager::renderGiraffe, A::LimbSwing};
    case MobKind::Snowman:
    case MobKind::StoneGolem:
    case MobKind::SandColossus:
    case MobKind::AncientTreant: return {&NPCManager::renderSnowman, A::LimbSwing};
    // The shark family is handed the limb swing and ignores it.
    case MobKind::Shark:
    case MobKind::Kraken:
    case MobKind::SeaSerpent: return {&NPCManager::renderShark, A::LimbSwing};
    case MobKind::Dragon:
    case MobKind::FrostWyrm: return {&NPCManager::renderDragon, A::Phase};
    case MobKind::FireGolem: return {&NPCManager::renderFireGolem, A::LimbSwing};
    }
    return {};
}
}  // namespace

CreatureBuilderEntry creatureBuilder(int kind) {
    if (!validMobKind(kind)) return {};
    return table(static_cast<MobKind>(kind));
}
