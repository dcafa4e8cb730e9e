// The dungeon rules of the frame. Generation threads register the records
// under registrationMutex while holding the busy flag of the chunk they
// build, and a block write waits for that flag; so each rule copies what it
// needs under the mutex, lets it go, writes blocks, and stores the changed
// state back by key. The mutex is never held across a block write.
#include "npc/dungeons/dungeon_rules.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/game_globals.h"
#include "core/notices.h"
#include "core/pi.h"
#include "body/camera.h"
#include "edit/world_edit.h"
#include "items/player.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

struct Memory {
    std::unordered_map<uint64_t, bool> puzzleSolved;
    std::unordered_map<uint64_t, bool> floodArmed;
    std::unordered_map<uint64_t, bool> floodSolved;
    std::unordered_map<uint64_t, bool> mirrorSolved;
};
Memory s;

glm::ivec3 dungeonCell(glm::vec3 p) {
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), static_cast<int>(std::floor(p.z))};
}

ChestContents puzzleReward(int tier) {
    ChestContents c{};
    if (tier <= 0) {
        c[0] = {B_GOLD_ORE, 4, IT_NONE};
        c[1] = {B_AIR, 1, IT_GOLD_SWORD};
        c[2] = {B_AIR, 3, IT_HEALTH_POTION};
        c[3] = {B_AIR, 60, IT_COIN};
    } else if (tier == 1) {
        c[0] = {B_MITHRIL_ORE, 3, IT_NONE};
        c[1] = {B_AIR, 1, IT_MITHRIL_SWORD};
        c[2] = {B_AIR, 1, IT_EMERALD};
        c[3] = {B_AIR, 5, IT_HEALTH_POTION};
        c[4] = {B_AIR, 120, IT_COIN};
    } else {
        c[0] = {B_ADAMANTITE_ORE, 2, IT_NONE};
        c[1] = {B_AIR, 1, IT_ADAMANTITE_SWD};
        c[2] = {B_AIR, 2, IT_AMETHYST};
        c[3] = {B_AIR, 1, IT_LEGENDARY_WAND};
        c[4] = {B_AIR, 200, IT_COIN};
    }
    return c;
}

ChestContents mirrorReward() {
    ChestContents c{};
    c[0] = {B_AIR, 1, IT_ADAMANTITE_SWD};
    c[1] = {B_AIR, 2, IT_AMETHYST};
    c[2] = {B_AIR, 1, IT_LEGENDARY_WAND};
    c[3] = {B_AIR, 200, IT_COIN};
    return c;
}

void placeReward(World& w, glm::ivec3 p, const ChestContents& reward) {
    if (p.y < 0 || p.y >= CHUNK_H || cellHoldsRecord(w, p)) return;
    w.setBlock(p.x, p.y, p.z, B_CHEST);
    w.setChest(p, reward);
}

void openColumn(World& w, glm::ivec3 base) {
    for (int k = 0; k < 3; ++k) w.setBlock(base.x, base.y + k, base.z, B_AIR);
}

void plateStep(World& w, glm::ivec3 underFeet) {
    std::vector<std::pair<uint64_t, DungeonPuzzle>> list;
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        for (const auto& [key, p] : w.dungeonPuzzles) list.emplace_back(key, p);
    }
    for (auto& [key, p] : list) {
        if (!p.solved) {
            // A plate left behind springs back; the progress stays.
            for (const glm::ivec3& c : p.plates)
                if (c != underFeet && w.getBlock(c.x, c.y, c.z) == B_PRESSURE_PLATE_DOWN)
                    w.setBlock(c.x, c.y, c.z, B_PRESSURE_PLATE);
            const int count = std::min(p.count, 9);
            const int idx = p.progress >= 0 && p.progress < count ? p.order[p.progress] : -1;
            if (idx >= 0 && idx < 9 && p.plates[idx] == underFeet) {
                w.setBlock(underFeet.x, underFeet.y, underFeet.z, B_PRESSURE_PLATE_DOWN);
                if (++p.progress >= count) {
                    p.solved = true;
                    openColumn(w, p.gate);
                    placeReward(w, p.chest, puzzleReward(p.tier));
                }
                std::lock_guard<std::mutex> lk(w.registrationMutex);
                auto it = w.dungeonPuzzles.find(key);
                if (it != w.dungeonPuzzles.end()) {
                    it->second.progress = p.progress;
                    it->second.solved = p.solved;
                }
            }
        }
        bool& was = s.puzzleSolved[key];
        if (p.solved && !was) {
            notifyFront("Puzzle Solved! The gate opens...", 4.0f, 0.9f, 0.75f, 0.1f);
            spawnConfetti(glm::vec3(p.gate) + glm::vec3(0.5f, 1.5f, 0.5f), 40);
        }
        was = p.solved;
    }
}

void floodStep(World& w, glm::vec3 feet, float dt) {
    w.tickFloodRooms(feet, dt);
    std::vector<std::pair<uint64_t, DungeonFloodRoom>> list;
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        for (const auto& [key, r] : w.floodRooms) list.emplace_back(key, r);
    }
    for (const auto& [key, r] : list) {
        bool& armed = s.floodArmed[key];
        bool& solved = s.floodSolved[key];
        if (r.armed && !armed && !r.solved)
            notifyFront("The room floods! Swim to the top!", 5.0f, 0.2f, 0.5f, 1.0f);
        if (r.solved && !solved) {
            notifyFront("Flood puzzle solved! The water drains...", 4.0f, 0.3f, 0.8f, 1.0f);
            spawnConfetti(glm::vec3(r.exit) + glm::vec3(0.5f, 2.0f, 0.5f), 30);
        }
        armed = r.armed;
        solved = r.solved;
    }
}

// Traces one beam: at most nine rays of 40 blocks. Each ray starts where the
// beam leaves the cell it stands in (the emitter or a mirror), since a ray
// begun inside a solid cell would hit that cell itself.
void traceBeam(World& w, MirrorPuzzle& m) {
    glm::vec3 d = m.dir;
    const float len = glm::length(d);
    if (!(len > 1e-6f) || !std::isfinite(len)) return;
    d /= len;
    glm::ivec3 cell = m.emitter;
    glm::vec3 point = glm::vec3(cell) + 0.5f;
    for (int ray = 0; ray < 9; ++ray) {
        // The axis through which the beam leaves the cell.
        int axis = 0;
        float tExit = 1e30f;
        for (int a = 0; a < 3; ++a)
            if (std::fabs(d[a]) > 1e-6f) {
                const float t = 0.5f / std::fabs(d[a]);
                if (t < tExit) tExit = t, axis = a;
            }
        const RaycastHit hit = w.raycast(point + d * (tExit + 0.01f), d, 40.0f);
        if (!hit.hit) {
            m.beam.push_back({point, point + d * 40.0f});
            return;
        }
        const glm::vec3 centre = glm::vec3(hit.block) + 0.5f;
        m.beam.push_back({point, centre});
        if (hit.block.y < 0 || hit.block.y >= CHUNK_H) return;
        const BlockType b = w.getBlock(hit.block.x, hit.block.y, hit.block.z);
        if (b == B_BEAM_TARGET) {
            m.solved = true;
            openColumn(w, m.door);
            placeReward(w, m.chest, mirrorReward());
            return;
        }
        if (b != B_MIRROR_BLOCK) return;
        glm::vec3 n(hit.normal);
        if (hit.normal == glm::ivec3(0)) {
            // The first cell past the boundary: it was entered through `axis`.
            n = glm::vec3(0.0f);
            n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        }
        d = d - 2.0f * glm::dot(d, n) * n;
        cell = hit.block;
        point = centre;
    }
}

void mirrorStep(World& w) {
    std::vector<std::pair<uint64_t, MirrorPuzzle>> list;
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        for (const auto& [key, m] : w.mirrorPuzzles) list.emplace_back(key, m);
    }
    for (auto& [key, m] : list) {
        m.beam.clear();
        if (!m.solved) traceBeam(w, m);
        {
            std::lock_guard<std::mutex> lk(w.registrationMutex);
            auto it = w.mirrorPuzzles.find(key);
            if (it != w.mirrorPuzzles.end()) {
                it->second.beam = m.beam;
                it->second.solved = it->second.solved || m.solved;
            }
        }
        bool& was = s.mirrorSolved[key];
        if (m.solved && !was) {
            notifyFront("Beam aligned! The door opens...", 4.0f, 0.4f, 1.0f, 0.4f);
            spawnConfetti(glm::vec3(m.door) + glm::vec3(0.5f, 2.0f, 0.5f), 30);
        }
        was = m.solved;
    }
}

bool antipoisonActive(const Player& p) {
    for (const Buff& b : p.buffs)
        if (b.type == BUFF_ANTIPOISON && b.secondsLeft > 0.0f) return true;
    return false;
}

// One trap's frame: its timer and latch change in t.
void runTrap(World& w, TrapCell& t, Player& pl, glm::vec3 cam, float eye, float dt) {
    t.timer += dt;
    const glm::vec3 tp(t.pos);
    const float dx = cam.x - 0.5f - tp.x, dy = eye - 0.5f - tp.y, dz = cam.z - 0.5f - tp.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    switch (t.kind) {
        case 0:  // arrow dispenser
            if (t.timer >= 3.0f && d2 < 64.0f) {
                t.timer = 0.0f;
                const glm::vec3 from = tp + 0.5f;
                spawnProjectile(from, glm::vec3(cam.x, eye, cam.z) - from, 0, 18.0f, 6.0f, 1.0f);
            }
            break;
        case 1: {  // spike: once per entry
            const bool on = static_cast<int>(std::floor(cam.x)) == t.pos.x &&
                            static_cast<int>(std::floor(eye - 0.9f)) == t.pos.y &&
                            static_cast<int>(std::floor(cam.z)) == t.pos.z;
            if (!on) t.latched = false;
            else if (!t.latched) {
                t.latched = true;
                if (!Player::immune()) {
                    pl.takeDamage(8.0f, {DamageSource::Trap, "spike trap"});
                    notifyFront("Spike trap! -8 HP", 1.5f, 0.9f, 0.2f, 0.1f);
                }
            }
            break;
        }
        case 2: {  // swinging blade, a 2-s swing
            t.timer = std::fmod(t.timer, 2.0f);
            const float sw = 1.6f * std::sin(t.timer * PI);
            const glm::vec3 blade = tp + sw * glm::vec3(t.dir);
            const glm::vec3 body(cam.x - 0.5f, eye + 1.0f, cam.z - 0.5f);
            const glm::vec3 off = body - blade;
            if (glm::dot(off, off) >= 0.9f) t.latched = false;
            else if (!t.latched) {
                t.latched = true;
                if (!Player::immune()) {
                    pl.takeDamage(10.0f, {DamageSource::Trap, "swinging blade"});
                    notifyFront("Swinging blade! -10 HP", 1.5f, 0.9f, 0.5f, 0.1f);
                }
            }
            break;
        }
        case 3: {  // lava drain, an 8-s cycle: pours for 4 s, dry for 4 s
            t.timer = std::fmod(t.timer, 8.0f);
            const glm::ivec3 above = t.pos + glm::ivec3(0, 1, 0);
            if (t.timer < 4.0f) {
                if (w.setDrainLava(above, true) && d2 < 36.0f)
                    notifyFront("Lava drain activated!", 2.0f, 1.0f, 0.3f, 0.05f);
            } else {
                w.setDrainLava(above, false);
            }
            break;
        }
        case 4:  // poison vent
            if (d2 < 9.0f && !antipoisonActive(pl))
                pl.statusTimers[STATUS_POISON] = std::max(pl.statusTimers[STATUS_POISON], 4.0f);
            break;
        default:
            break;
    }
}

void trapStep(World& w, Player& pl, const Camera& cam, float dt) {
    std::vector<TrapCell> list;
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        list = w.traps;
    }
    const float eye = cam.eye().y;
    for (TrapCell& t : list)
        if (!t.disabled && t.kind >= 0 && t.kind <= 4) runTrap(w, t, pl, cam.position, eye, dt);
    // Traps are appended only, and one cell holds at most one trap of a kind
    // and axis: the copy's state goes back to the trap that matches it.
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    size_t j = 0;
    for (const TrapCell& t : list) {
        if (t.disabled) continue;
        while (j < w.traps.size() &&
               !(w.traps[j].pos == t.pos && w.traps[j].kind == t.kind && w.traps[j].dir == t.dir))
            ++j;
        if (j == w.traps.size()) break;
        // A lever pulled meanwhile keeps its trap switched off.
        w.traps[j].timer = t.timer;
        w.traps[j].latched = t.latched;
        ++j;
    }
}

}  // namespace

void dungeonsAndTrapsStep(World& world, float dt) {
    if (!g_camera) return;
    const Camera& cam = *g_camera;
    const glm::vec3 feet = cam.feet();
    const glm::ivec3 block = dungeonCell(feet);
    // Every chunk the rules touch is meshed once for the whole step.
    World::RemeshBatch batch(world);
    plateStep(world, block - glm::ivec3(0, 1, 0));
    floodStep(world, feet, dt);
    mirrorStep(world);
    if (g_player) trapStep(world, *g_player, cam, dt);
}

void resetDungeonStepState() { s = Memory{}; }
