// Floating labels and damage numbers: they rise, slow down and fade at fixed
// rates per second, whatever the frame rate.
#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"

namespace {
bool finiteHologram(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class T> void makeHologramRoom(std::vector<T>& list, size_t cap) {
    if (list.size() >= cap) list.erase(list.begin(), list.end() - static_cast<long>(cap - 1));
}

// Rates per second: a label lasts 4 s and rises about 0.32 blocks; a number
// lasts about 1.8 s and rises about 1.1 blocks.
constexpr float LABEL_SLOWDOWN = 0.4f, LABEL_FADE = 0.25f;
constexpr float NUMBER_SLOWDOWN = 1.5f, NUMBER_FADE = 0.55f;

template <class T> void riseAndFade(std::vector<T>& list, float dt, float slowdown, float fade) {
    for (T& p : list) {
        p.pos.y += p.riseSpeed * dt;
        p.riseSpeed = std::max(p.riseSpeed - slowdown * dt, 0.0f);
        p.life -= fade * dt;
    }
    std::erase_if(list, [](const T& p) { return p.life <= 0.0f; });
}
}  // namespace

void NPCManager::spawnHologram(glm::vec3 pos, const std::string& text, float r, float g, float b) {
    if (!finiteHologram(pos) || !finiteHologram(glm::vec3(r, g, b))) return;
    Hologram h;
    h.pos = pos;
    h.text = text.substr(0, MAX_HOLOGRAM_TEXT);
    h.r = r;
    h.g = g;
    h.b = b;
    makeHologramRoom(holograms, MAX_HOLOGRAMS);
    holograms.push_back(std::move(h));
}

void NPCManager::spawnDmgNumber(glm::vec3 pos, float amount) {
    if (!finiteHologram(pos) || !std::isfinite(amount)) return;
    DmgNumber d;
    d.pos = pos;
    d.amount = amount;
    makeHologramRoom(dmgNumbers, MAX_DMG_NUMBERS);
    dmgNumbers.push_back(d);
}

void NPCManager::ageHolograms(float dt) { riseAndFade(holograms, dt, LABEL_SLOWDOWN, LABEL_FADE); }

void NPCManager::ageDmgNumbers(float dt) { riseAndFade(dmgNumbers, dt, NUMBER_SLOWDOWN, NUMBER_FADE); }

void NPCManager::agePopups() {
    const double now = seconds();
    const float dt = lastPopupCall < 0.0 ? 1.0f / 60.0f
                                         : std::clamp(static_cast<float>(now - lastPopupCall), 0.0f, 0.1f);
    lastPopupCall = now;
    ageDmgNumbers(dt);
    ageHolograms(dt);
}
