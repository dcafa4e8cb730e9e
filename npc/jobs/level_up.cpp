// Level-ups: the NPC's own growth, companion powers, gems and a villager's pet.
#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"

namespace {

enum : PetPower {
    BEFRIEND = 4, POUNCE = 6, SING = 7, HEADBUTT = 8, TAILSWIPE = 9, DODGE = 10, TORNADO = 11,
    LIGHTNING = 12, WHIRLPOOL = 13, FROSTBITE = 14, EARTHSHTR = 16, SHADOW = 17, SONICBOOM = 18,
};
// Equals the number of companion levels at which powerAt grants something: 5, 10, 15, 20, 25 and
// 30.
constexpr size_t MAX_POWERS = 6;

// Used only to pick the powers of levels 25 and 30. Penguin and Seal are not in it: they get
// FROSTBITE at 25 by their own line and TORNADO at 30.
bool aquatic(MobKind k) {
    using enum MobKind;
    return k == Clownfish || k == Fish || k == Goldfish || k == Shark || k == MantaRay || k == Stingray ||
           k == Sunfish;
}
bool flying(MobKind k) {
    using enum MobKind;
    return k == Bee || k == Bird || k == Crow || k == Dragon || k == GiantBee;
}

// The power a companion of this kind learns at this companion level; 0 none.
PetPower powerAt(MobKind k, int companionLevel) {
    using enum MobKind;
    const bool gentle = mobDesc(k).disposition == Neutral;
    switch (companionLevel) {
        case 5: return gentle ? SING : POUNCE;
        case 10: return HEADBUTT;
        case 15: return gentle ? BEFRIEND : TAILSWIPE;
        case 20: return DODGE;
        // The choices here and at level 30 are paired so that no kind is offered the same power
        // twice: a Crow gets TORNADO then LIGHTNING, a Wolf LIGHTNING then TORNADO.
        case 25:
            if (aquatic(k)) return WHIRLPOOL;
            if (flying(k)) return TORNADO;
            if (k == Wolf || k == Bear || k == Dingo) return LIGHTNING;
            if (k == Scorpion) return SHADOW;
            if (k == Horse || k == Kangaroo) return EARTHSHTR;
            if (k == Penguin || k == Seal) return FROSTBITE;
            return SONICBOOM;
        case 30:
            if (aquatic(k)) return FROSTBITE;
            if (flying(k)) return LIGHTNING;
            return TORNADO;
        default: return 0;
    }
}

struct GemTint {
    uint8_t item;
    float r, g, b;
};
constexpr GemTint GEM_TINTS[] = {
    {97, 1.0f, 0.12f, 0.12f}, {98, 0.1f, 1.0f, 0.25f}, {99, 0.1f, 0.4f, 1.0f},
    {100, 0.8f, 0.1f, 1.0f},  {101, 0.8f, 1.0f, 1.0f}, {102, 1.0f, 0.7f, 0.1f},
};

// A level-up does not raise companionLevel, so several can pass through here at the same companion
// level. The search in npc.powers keeps the same power from being added again.
void learnPower(NPC& npc) {
    if (npc.companionLevel % 5 != 0 || npc.powers.size() >= MAX_POWERS) return;
    // The two late powers need the stage held before this level's gem step.
    if (npc.companionLevel >= 25 && npc.evolutionStage < 2) return;
    const PetPower p = powerAt(npc.kind, npc.companionLevel);
    if (p == 0 || std::find(npc.powers.begin(), npc.powers.end(), p) != npc.powers.end()) return;
    npc.powers.push_back(p);
}

// The first storage slot that holds a gem decides, whatever the order of GEM_TINTS. Without a gem
// the stage and tint are reset, but powers already learned stay.
void evolveFromGem(NPC& npc) {
    for (const ShopSlot& slot : npc.storage) {
        for (const GemTint& g : GEM_TINTS) {
            if (slot.item != g.item) continue;
            npc.gem = g.item;
            npc.gemColor[0] = g.r;
            npc.gemColor[1] = g.g;
            npc.gemColor[2] = g.b;
            const int cl = npc.companionLevel;
            // Companion level 9 gives stage 0, 10 gives 1, 25 gives 2 and 40 gives 3.
            const int stage = cl >= 40 ? 3 : cl >= 25 ? 2 : cl >= 10 ? 1 : 0;
            // Compared before the stage is overwritten, so the flash marks a rise only. Putting a
            // gem back after losing it counts as a rise again.
            if (stage > npc.evolutionStage) npc.tintFlashTimer = 1.8f;
            npc.evolutionStage = stage;
            return;
        }
    }
    npc.gem = 0;
    npc.evolutionStage = 0;
    npc.gemColor[0] = npc.gemColor[1] = npc.gemColor[2] = 1.0f;
}

}  // namespace

void NPCManager::applyLevelUp(NPC& npc) {
    const int before = npc.level;
    npc.level = before + 1;
    npc.damage *= 1.1f;
    npc.maxHp *= 1.15f;
    // Full healing, which must follow the raise of maxHp to reach the new top.
    npc.hp = npc.maxHp;
    // Experience beyond the threshold is dropped, so one call is exactly one level.
    npc.xp = 0.0f;
    // Grows about 1.6 times per level: leaving level 1 sets about 16, leaving level 2 about 25.6.
    npc.xpToNext = static_cast<float>(10.0 * std::exp(0.47000364414689666 * before));
    npc.genome.genes[0] = std::clamp(npc.genome.genes[0] + 0.05f, 0.0f, 1.0f);
    npc.genome.genes[5] = std::clamp(npc.genome.genes[5] + 0.04f, 0.0f, 1.0f);
    if (npc.isCompanion) {
        // The order matters: learnPower must see the old stage. A companion at level 25 still on
        // stage 1 is refused its power now, and the next line then lifts it to stage 2.
        learnPower(npc);
        evolveFromGem(npc);
    }
    if (npc.hasPet) {
        // The pet keeps the health it is missing.
        const float top = 2.0f * npc.level + 5.0f;
        // Needs the old petMaxHp, so it runs before that is replaced. Reaching level 4 makes top
        // 13: a pet at 7 of 11 goes to 9 of 13.
        npc.petHp = std::min(npc.petHp - npc.petMaxHp + top, top);
        npc.petMaxHp = top;
    }
}
