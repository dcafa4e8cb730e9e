/*
 * Turns a creature kind into the function that builds its boxes and the animation value that
 * function expects. creatureBuilder checks the number, then table picks the entry in one switch;
 * several kinds may share a builder. The caller passes the entry to builderAnim to choose between
 * limb swing and raw phase, then calls build with the result. Nothing is stored between calls, and
 * a refused kind gives an entry whose build is null, which must be tested before the call.
 */
#include "render/creatures/creature_dispatch.h"

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {
using A = BuilderAnim;
// renderWaterBlob has three parameters and so does not convert to CreatureBuilder, which has four.
// This adapter has the exact signature and forwards the first three.
void waterBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model, float) {
    CreatureRenderer::renderWaterBlob(out, npc, model);
}
void lavaBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model, float) {
    CreatureRenderer::renderLavaBlob(out, npc, model);
}
// Builders that run their own cycles take the raw animation phase; the rest
// the limb swing. Every kind has its case, so a new kind without one is a
// compiler warning rather than an invisible creature.
CreatureBuilderEntry table(MobKind k) {
    // There is no default label on purpose: adding one would silence the compiler's warning about
    // an unhandled kind.
    switch (k) {
    case MobKind::Human:
    case MobKind::Pirate:  // a Pirate's measurements are the Human's: never an invisible attacker
        return {&CreatureRenderer::renderHuman, A::LimbSwing};
    case MobKind::Raccoon: return {&CreatureRenderer::renderRaccoon, A::LimbSwing};
    case MobKind::Sheep: return {&CreatureRenderer::renderSheep, A::LimbSwing};
    case MobKind::Horse: return {&CreatureRenderer::renderHorse, A::LimbSwing};
    case MobKind::Bunny: return {&CreatureRenderer::renderBunny, A::LimbSwing};
    case MobKind::Wolf: return {&CreatureRenderer::renderWolf, A::LimbSwing};
    case MobKind::Pig: return {&CreatureRenderer::renderPig, A::LimbSwing};
    case MobKind::Squirrel: return {&CreatureRenderer::renderSquirrel, A::LimbSwing};
    // The tag must match how the builder uses its float, and the compiler cannot check it because
    // both values have the same type. The Chipmunk uses the argument directly as a leg angle, so a
    // steadily growing phase would spin its legs round.
    case MobKind::Chipmunk: return {&CreatureRenderer::renderChipmunk, A::LimbSwing};
    case MobKind::Cat: return {&CreatureRenderer::renderCat, A::LimbSwing};
    case MobKind::Bird:
    case MobKind::Crow: return {&CreatureRenderer::renderBird, A::Phase};
    case MobKind::Goblin: return {&CreatureRenderer::renderGoblin, A::LimbSwing};
    case MobKind::Skeleton: return {&CreatureRenderer::renderSkeleton, A::LimbSwing};
    case MobKind::Elf: return {&CreatureRenderer::renderElf, A::LimbSwing};
    case MobKind::Ranger: return {&CreatureRenderer::renderRanger, A::LimbSwing};
    case MobKind::MadWizard: return {&CreatureRenderer::renderMadWizard, A::LimbSwing};
    // The Cave Bat takes the sine of 22 times its argument, so it needs a running clock; given the
    // limb swing, its wings would follow the legs' motion instead of beating.
    case MobKind::CaveBat: return {&CreatureRenderer::renderCaveBat, A::Phase};
    // The blobs take no animation argument: the slot drops it.
    case MobKind::WaterBlob: return {&waterBlob, A::LimbSwing};
    case MobKind::LavaBlob: return {&lavaBlob, A::LimbSwing};
    case MobKind::Seal: return {&CreatureRenderer::renderSeal, A::LimbSwing};  // ignores it
    case MobKind::Penguin: return {&CreatureRenderer::renderPenguin, A::LimbSwing};
    case MobKind::Goat: return {&CreatureRenderer::renderGoat, A::LimbSwing};
    case MobKind::BearCub: return {&CreatureRenderer::renderBearCub, A::LimbSwing};
    case MobKind::Bear: return {&CreatureRenderer::renderBear, A::LimbSwing};
    // The swing is an angle here too: at 0.4 the hips turn by 0.28 either way, and the knees fold
    // 0.28 on one diagonal pair and 0.08 on the other.
    case MobKind::Dingo: return {&CreatureRenderer::renderDingo, A::LimbSwing};
    case MobKind::Scorpion: return {&CreatureRenderer::renderScorpion, A::Phase};
    // The Crab derives its claw pinch from the sine of three times the phase and hands the same
    // phase on to its eight legs.
    case MobKind::Crab: return {&CreatureRenderer::renderCrab, A::Phase};
    case MobKind::Bee: return {&CreatureRenderer::renderBee, A::Phase};
    case MobKind::Ant: return {&CreatureRenderer::renderAnt, A::Phase};
    case MobKind::Sunfish: return {&CreatureRenderer::renderSunfish, A::Phase};
    case MobKind::Starfish: return {&CreatureRenderer::renderStarfish, A::Phase};
    case MobKind::Snail: return {&CreatureRenderer::renderSnail, A::Phase};
    case MobKind::GiantBee: return {&CreatureRenderer::renderGiantBee, A::Phase};
    // These four swim on their own walk clock and ignore the argument.
    case MobKind::Stingray: return {&CreatureRenderer::renderStingray, A::LimbSwing};
    case MobKind::MantaRay: return {&CreatureRenderer::renderMantaRay, A::LimbSwing};
    case MobKind::Goldfish: return {&CreatureRenderer::renderGoldfish, A::LimbSwing};
    case MobKind::Fish:
    case MobKind::Clownfish: return {&CreatureRenderer::renderFish, A::LimbSwing};
    case MobKind::Beaver: return {&CreatureRenderer::renderBeaver, A::LimbSwing};
    case MobKind::Kangaroo: return {&CreatureRenderer::renderKangaroo, A::LimbSwing};
    case MobKind::Velociraptor:
    case MobKind::TRex: return {&CreatureRenderer::renderVelociraptor, A::LimbSwing};
    case MobKind::Giraffe: return {&CreatureRenderer::renderGiraffe, A::LimbSwing};
    case MobKind::Snowman:
    case MobKind::StoneGolem:
    case MobKind::SandColossus:
    case MobKind::AncientTreant: return {&CreatureRenderer::renderSnowman, A::LimbSwing};
    // The shark family is handed the limb swing and ignores it.
    case MobKind::Shark:
    case MobKind::Kraken:
    case MobKind::SeaSerpent: return {&CreatureRenderer::renderShark, A::LimbSwing};
    case MobKind::Dragon:
    case MobKind::FrostWyrm: return {&CreatureRenderer::renderDragon, A::Phase};
    case MobKind::FireGolem: return {&CreatureRenderer::renderFireGolem, A::LimbSwing};
    }
    // Reached only by a value that matches no case, which an enum made by a cast can hold. Without
    // this return the function would run off its end, which is undefined behaviour.
    return {};
}
}  // namespace

// The range check comes before the cast, so table sees only numbers that validMobKind accepts. Any
// other number gets the default entry: a null build and LimbSwing.
CreatureBuilderEntry creatureBuilder(int kind) {
    if (!validMobKind(kind)) return {};
    return table(static_cast<MobKind>(kind));
}
