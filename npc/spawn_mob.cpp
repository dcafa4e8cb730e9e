/*
 * Builds an NPC from a kind, a place and a tint and hands it to the manager. spawnMob first turns
 * away bad or excess requests, then fills a local NPC in steps: looks and genome, base stats, the
 * distance ladder, name and tier, and last a humanoid's trappings or an animal's herd. Later steps
 * read what earlier ones set, above all the level, so their order matters. The new NPC has an id
 * only once admit has taken it, so founding a herd and linking a companion animal wait until then.
 */
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "npc/npc_random.h"
#include "npc/npc_tick_steps.h"
#include "npc/spawn_tables.h"

// Each rank multiplies health by about 1.4 and damage by about 1.25. At rank 2, 10 health and 4
// damage become about 19.6 and 6.25.
std::pair<float, float> rankStats(NPCRank rank, float hp, float damage) {
    const float r = static_cast<float>(rank);
    return {hp * expf(0.3364722f * r), damage * expf(0.22314355f * r)};
}

namespace {

struct BaseStats {
    float hp, damage;
    bool ladder;  // health and damage grow with distance from the origin
};

BaseStats baseStats(MobKind k, int disposition) {
    switch (k) {
        case MobKind::Dragon: return {300, 15, true};
        case MobKind::TRex: return {250, 12, true};
        case MobKind::StoneGolem: return {120, 8, true};
        case MobKind::CaveBat: return {35, 4, true};
        case MobKind::FireGolem: return {80, 6, true};
        case MobKind::MadWizard: return {55, 12, true};
        case MobKind::Ranger: return {45, 9, true};
        case MobKind::Elf: return {60, 11, true};
        case MobKind::SandColossus: return {800, 25, false};
        case MobKind::AncientTreant: return {600, 20, false};
        case MobKind::Kraken: return {700, 22, false};
        case MobKind::FrostWyrm: return {650, 20, false};
        case MobKind::SeaSerpent: return {750, 24, false};
        // Kinds without a row of their own are told apart only by disposition. The ladder flag
        // alone is not enough: spawnMob also requires the kind to be hostile.
        default: return disposition == Hostile ? BaseStats{20, 3, true} : BaseStats{10, 1, false};
    }
}

void setHealth(NPC& n, float hp) { n.hp = n.maxHp = hp; }

// Far from the origin hostile kinds are stronger, quicker, see further and
// are worth more experience.
void applyDistanceLadder(NPC& n) {
    // Only the horizontal distance counts; height and depth do not.
    const float x = n.pos.x, z = n.pos.z;
    const float d2 = x * x + z * z;
    const float d = std::sqrt(d2);
    float f = 1.0f;
    int expBase = 21;
    // 40000 is 200 squared. Inside that radius the stats stay as they are, and expBase 21 equals 2
    // * 8 + 5, the formula used further out.
    if (d2 <= 40000.0f) {
        n.level = 8;
    } else {
        // The factor climbs from 1 at 200 blocks to 8 at 4000 and stays there. At 2100 blocks it
        // is 1 + 7 * 0.5^1.6, about 3.31, which gives level 26 and expBase 57.
        f = d2 <= 16000002.0f ? 1.0f + 7.0f * powf((d - 200.0f) / 3800.0f, 1.6f) : 8.0f;
        n.hp *= f;
        n.maxHp *= f;
        n.damage *= f;
        n.level = d2 <= 16000002.0f ? std::max(1, static_cast<int>(8.0f * f)) : 64;
        expBase = 2 * n.level + 5;
    }
    // One zone per 500 blocks, capped at the tables' last index. At 2100 blocks the zone is 4, so
    // the experience bonus is 2.0 * 57 = 114; zone 0 gives none.
    const int zone = std::min(static_cast<int>(d * 0.002f), 5);
    n.animRate *= 1.0f + ZONE_SPEED_BONUS[zone];
    n.sightBonus = ZONE_SIGHT_BONUS[zone];
    n.cooldownReduction = ZONE_CD_REDUCTION[zone];
    n.xpBonus = ZONE_XP_BONUS_MULT[zone] * static_cast<float>(expBase);
}

int d100() { return npcRand() % 100; }

void dressHumanoid(NPCManager& m, NPC& n) {
    // Of 50 rolls, one gives role 2, eight give role 1, one gives role 3 and the other forty give
    // role 0.
    const int role = npcRand() % 50;
    if (role == 0) n.role = 2;  // Raptor Hunter
    else if (role <= 8) n.role = 1;  // Herder
    else if (role == 9) n.role = 3;  // Guard
    else n.role = 0;
    std::copy(std::begin(VILLAGER_SCHEDULE), std::end(VILLAGER_SCHEDULE), n.schedule);
    if (n.role == 3) std::copy(std::begin(GUARD_SCHEDULE), std::end(GUARD_SCHEDULE), n.schedule);
    // Copied last, so a Human keeps the shopkeeper's hours even with role 3; the guard hours stay
    // only with other humanoids.
    if (n.kind == MobKind::Human) {
        std::copy(std::begin(SHOPKEEPER_SCHEDULE), std::end(SHOPKEEPER_SCHEDULE), n.schedule);
        g_npcTickSteps.shopStock(m, n);
    } else {
        n.hasShop = false;
    }
    n.idleAnim = HUMAN_ANIMS[npcRand() % 6];
    n.idleAnimCountdown = static_cast<float>(npcRand() % 10 + 5);
    n.trait = HUMAN_TRAITS[npcRand() % 8];
    n.petKind = static_cast<uint8_t>(npcRand() % 3 + 1);
    n.petName = makePetName();
    n.hasPet = true;
    // Needs the final level, so spawnMob calls this after the distance ladder: level 1 gives 7,
    // level 8 gives 21.
    n.petHp = n.petMaxHp = 2.0f * static_cast<float>(n.level) + 5.0f;
}

// The companion animal of a humanoid of the given level, a step away diagonally.
NPC makeCompanionAnimal(glm::vec3 at, int level) {
    // KINDS and TINTS are read with the same index q, so their rows must stay in the same order.
    static const MobKind KINDS[4] = {MobKind::Wolf, MobKind::Cat, MobKind::Chipmunk, MobKind::Bunny};
    static const float TINTS[4][3] = {{0.6f, 0.5f, 0.4f}, {0.8f, 0.7f, 0.55f}, {0.75f, 0.5f, 0.25f}, {0.9f, 0.8f, 0.8f}};
    const int q = npcRand() & 3;
    NPC a;
    a.kind = KINDS[q];
    for (int c = 0; c < 3; ++c) a.tint[c] = TINTS[q][c] + (frand01() - 0.5f) * 0.08f;
    a.pos = at + glm::vec3(1.0f, 0.0f, 1.0f);
    a.isCompanion = true;
    a.state = Follow;
    a.bond = 100.0f;
    a.powers = {1};  // TACKLE
    a.level = a.companionLevel = level;
    // Level 1 gives 25 health and 3.5 damage, level 10 gives 70 and 8.
    setHealth(a, 20.0f + 5.0f * static_cast<float>(level));
    a.damage = 3.0f + 0.5f * static_cast<float>(level);
    if (level >= 5) a.powers.push_back(6);   // POUNCE
    if (level >= 10) a.powers.push_back(5);  // GROWL
    return a;
}

}  // namespace

// The refusals come before any state changes, and each is logged and returns NO_NPC. Callers
// therefore have to be ready for an id that finds no NPC.
NpcId NPCManager::spawnMob(glm::vec3 pos, MobKind kind, float r, float g, float b) {
    // Packets and mods may name any kind: refuse before any table is read.
    if (!validMobKind(kindIndex(kind))) {
        logRefusal("spawn of unknown kind " + std::to_string(kindIndex(kind)) + " refused");
        return NO_NPC;
    }
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z) || !std::isfinite(r) ||
        !std::isfinite(g) || !std::isfinite(b)) {
        logRefusal("spawn at a non-finite position or tint refused");
        return NO_NPC;
    }
    if (!hasRoom()) {
        logRefusal("NPC list full (" + std::to_string(MAX_NPCS) + "): spawn refused");
        return NO_NPC;
    }
    const MobDesc& desc = mobDesc(kind);
    // The first spawn of a kind fills its empty pool with random genomes, so breed has members to
    // draw on.
    GenePool& pool = genePool(kind);
    if (pool.empty())
        for (int i = 0; i < GenePool::POOL_CAP; ++i) pool.members.push_back(CombatGenome::random());

    NPC n;
    n.kind = kind;
    n.pos = pos;
    n.baseTint[0] = r;
    n.baseTint[1] = g;
    n.baseTint[2] = b;
    n.stateTimer = 1.0f + static_cast<float>(npcRand() % 300) * 0.01f;
    n.animPhase = static_cast<float>(npcRand() % 628) * 0.01f;
    n.yaw = static_cast<float>(npcRand() % 628) * 0.01f;
    // Steps of about an eighth of a turn spread the eight leg phases over a full cycle.
    for (int i = 0; i < 8; ++i) n.legPhase[i] = static_cast<float>(i) * 0.7853975f;
    // The shown tint is the caller's factor times the kind's colour, while baseTint keeps the
    // factor alone.
    n.tint[0] = r * desc.r;
    n.tint[1] = g * desc.g;
    n.tint[2] = b * desc.b;
    n.animRate = desc.animRate;
    n.disposition = static_cast<uint8_t>(desc.disposition);
    n.genome = pool.breed();

    const BaseStats base = baseStats(kind, desc.disposition);
    setHealth(n, base.hp);
    n.damage = base.damage;
    n.level = 1;
    n.xp = 0.0f;
    n.xpToNext = 10.0f;
    // Runs after the base stats and level 1 are set, because it multiplies the former and replaces
    // the latter.
    if (base.ladder && desc.disposition == Hostile) applyDistanceLadder(n);

    n.stamina = 1.0f;
    n.dead = false;
    n.combatMove = 0;
    n.gender = static_cast<NPCGender>(npcRand() & 1);
    n.name = makeNpcName(kind, n.gender);
    n.coins = 200;
    n.age = npcRand() % 30;
    const int tierRoll = d100();
    // Tiers 1 to 4 come up in 70, 20, 8 and 2 of 100 rolls.
    n.tier = tierRoll < 70 ? 1 : tierRoll < 90 ? 2 : tierRoll < 98 ? 3 : 4;
    if (n.dialogueLines.empty()) {
        const char* const* lines = defaultDialogue(kind);
        for (int i = 0; i < 4; ++i) n.dialogueLines.push_back(lines[i] ? lines[i] : "...");
    }
    n.hasShop = kind == MobKind::Human;

    bool foundsHerd = false;
    if (isHumanoid(kind)) {
        dressHumanoid(*this, n);
    } else {
        if (desc.disposition == Neutral) n.idleAnim = (npcRand() & 1) ? 4 : 1;
        n.idleAnimCountdown = static_cast<float>(npcRand() % 18 + 12);
        n.trait = npcRand() % 3 == 0 ? 3 : 0;  // timid
        if (desc.disposition != Hostile) {
            bool joined = false;
            // Joins the first herd of its kind with a living member less than about 20 blocks away
            // and at most four living members, so joining fills a herd to five. Members are
            // counted over the whole list, however far off they are.
            for (const NPC& c : npcs) {
                if (c.kind != kind || c.herdId == NO_NPC || c.dead) continue;
                const glm::vec3 dv = c.pos - pos;
                if (dv.x * dv.x + dv.y * dv.y + dv.z * dv.z >= 399.99997f) continue;
                int members = 0;
                for (const NPC& m : npcs)
                    if (!m.dead && m.herdId == c.herdId) ++members;
                if (members <= 4) {
                    n.herdId = c.herdId;
                    joined = true;
                    break;
                }
            }
            // Rolls 0 to 39 pass, a 40 percent chance. The herd takes its founder's id, which does
            // not exist yet, so only a flag is kept here.
            if (!joined) foundsHerd = d100() <= 39;
        }
    }

    // A humanoid's companion animal, only when both fit.
    NpcId animalId = NO_NPC;
    // A quarter of humanoids get one. The animal is admitted first, so room for two is checked to
    // leave a place for its owner.
    if (isHumanoid(kind) && (npcRand() & 3) == 0 && hasRoom(2)) animalId = admit(makeCompanionAnimal(pos, n.level));

    const NpcId id = admit(std::move(n));
    if (id == NO_NPC) {
        // Without this a refused humanoid would leave its animal behind with no owner.
        if (animalId != NO_NPC) remove(animalId);
        return NO_NPC;
    }
    // Looked up after both admissions, so no reference is held while the list grows.
    NPC& made = *find(id);
    if (foundsHerd) made.herdId = id;
    if (animalId != NO_NPC) {
        made.animalIndex = animalId;
        find(animalId)->owner = ownerFromNpc(id);
    }
    NpcNotice notice;
    notice.what = NpcNotice::Spawned;
    notice.id = id;
    notice.x = made.pos.x;
    notice.y = made.pos.y;
    notice.z = made.pos.z;
    notice.kind = kindIndex(kind);
    queueNotice(notice);
    return id;
}
