#include <algorithm>

#include "npc/npc_manager.h"

void NPCManager::spawnHologram(glm::vec3 pos, const std::string& text, float r, float g, float b) {
    Hologram h;
    h.pos = pos;
    h.text = text;
    h.r = r;
    h.g = g;
    h.b = b;
    holograms.push_back(std::move(h));
}

void NPCManager::ageHolograms() {
    for (Hologram& h : holograms) {
        h.pos.y += h.riseSpeed / 60.0f;
        h.riseSpeed = std::max(h.riseSpeed - 1.0f / 150.0f, 0.0f);
        h.life -= 1.0f / 240.0f;
    }
    std::erase_if(holograms, [](const Hologram& h) { return h.life <= 0.0f; });
}
