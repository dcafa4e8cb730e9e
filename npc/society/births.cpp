// Mating, pregnancy, litters and the young growing up. Hostile kinds breed
// only when both partners are bonded; the population never passes 70 by births.
#include <algorithm>

#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"

namespace {

constexpr size_t BIRTH_CAP = 70;
constexpr float GESTATION = 60.0f;
constexpr float PARENT_REST = 120.0f;
constexpr float NEWBORN_REST = 240.0f;
constexpr float HOSTILE_BOND = 30.0f;

bool hostileKind(MobKind k) { return mobDesc(k).disposition == Hostile; }
bool fighting(const NPC& n) { return n.state == Chase || n.state == Fight; }
bool bondOk(const NPC& n) { return !hostileKind(n.kind) || n.bond >= HOSTILE_BOND; }

NPC newborn(NPCManager& m, const NPC& mother) {
    NPC n;
    n.kind = mother.kind;
    n.pos = mother.pos;
    const float u1 = frand01(), u2 = frand01();
    n.pos.z += (u1 - 0.5f) * 2.0f;
    n.pos.x += (u2 - 0.5f) * 2.0f;
    n.gender = static_cast<NPCGender>(npcRand() & 1);
    n.isChild = true;
    n.growthScale = 0.4f;
    n.growthAge = 0.0f;
    n.mateCooldown = NEWBORN_REST;
    const MobDesc& d = mobDesc(n.kind);
    std::copy(std::begin(mother.baseTint), std::end(mother.baseTint), std::begin(n.baseTint));
    n.tint[0] = d.r * n.baseTint[0];
    n.tint[1] = d.g * n.baseTint[1];
    n.tint[2] = d.b * n.baseTint[2];
    n.animRate = d.animRate;
    n.yaw = frand01() * 6.28f;
    n.animPhase = frand01() * 6.28f;
    n.genome = m.genePool(n.kind).breed();
    const bool hostile = d.disposition == Hostile;
    n.damage = hostile ? 3.0f : 1.0f;
    n.hp = n.maxHp = hostile ? 20.0f : 10.0f;
    n.name = makeNpcName(n.kind, n.gender);
    n.bond = mother.bond * 0.8f;
    return n;  // born neutral, level 1, without lines or role, not persistent
}

}  // namespace

void breedAndGrow(NPCManager& m, float dt) {
    std::vector<NPC> born;
    const size_t count = m.npcs.size();
    const NeighbourIndex* idx = m.neighbours();
    for (size_t i = 0; i < count; ++i) {
        NPC& n = m.npcs[i];
        if (n.dead) continue;
        if (n.mateCooldown > 0.0f) n.mateCooldown -= dt;
        if (n.growthScale < 1.0f) {
            n.growthAge += dt;
            n.growthScale = std::clamp(0.4f + 0.002f * n.growthAge, 0.4f, 1.0f);
            if (n.growthScale >= 1.0f) n.isChild = false;
        }
        if (n.pregnant) {
            n.gestation -= dt;
            if (n.gestation > 0.0f) continue;
            n.pregnant = false;
            n.mateCooldown = PARENT_REST;
            for (int k = 0; k < n.litterSize; ++k) {
                if (count + born.size() >= BIRTH_CAP) break;  // the rest of the litter is lost
                born.push_back(newborn(m, n));
            }
            continue;
        }
        if (n.gender != 1 || n.mateCooldown > 0.0f || !bondOk(n) || fighting(n)) continue;
        auto suits = [&](size_t j) {
            const NPC& p = m.npcs[j];
            if (j == i || p.dead || p.kind != n.kind || p.gender != 0 || p.mateCooldown > 0.0f || fighting(p) ||
                !bondOk(p))
                return false;
            const glm::vec3 d = p.pos - n.pos;
            return !(d.x * d.x + d.y * d.y + d.z * d.z > 9.0f);
        };
        // The first suitable male in list order, with or without the index.
        size_t mate = count;
        if (idx) {
            // Another kind is turned away by the index's own copy of it, and
            // only the half of the index filing n's kind is asked: a calm
            // animal beside the horde piled around the player never sifts it.
            auto consider = [&](uint32_t j) {
                if (j < mate && j < count && idx->filedKind(j) == n.kind && suits(j)) mate = j;
            };
            if (NeighbourIndex::filedAsHostile(n.kind))
                idx->forEachHostileNear(n.pos, 3.0f, [&](const NeighbourIndex::FiledHostile& h) { consider(h.i); });
            else
                idx->forEachCalmNear(n.pos, 3.0f, consider);
        } else {
            for (size_t j = 0; j < count; ++j)
                if (suits(j)) {
                    mate = j;
                    break;
                }
        }
        if (mate == count) continue;
        n.pregnant = true;
        n.gestation = GESTATION;
        n.litterSize = npcRand() % 2 + 1;
        m.npcs[mate].mateCooldown = PARENT_REST;
    }
    for (NPC& b : born) m.admit(std::move(b));
}
