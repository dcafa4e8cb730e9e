#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "environment/sound/sound_manager.h"
#include "input/emote_click.h"
#include "input/use/right_press.h"
#include "npc/npc_services.h"
#include "world/block_type.h"

struct RaycastHit;

// The steps of the presses on the world and its panels that tests replace:
// to watch which road takes a press without the emote's network send or the
// stations behind a block, to count the creatures a hand lets out without a
// manager, and to hear the fishing splash without a sound device. Every
// member is the game's own, and the presses call it as it stands; a test puts
// every one back with `g_interactSteps = InteractSteps{};`.
struct InteractSteps {
    // A left press on the emote wheel's hovered pose.
    std::function<void(int emote)> performEmote = performWheelEmote;
    // Hover blocks, smart blocks, devices and stations at the hit cell: true
    // when one took the right press.
    std::function<bool(const RaycastHit& hit, BlockType block)> rightPressBlock = ::rightPressBlock;
    // A creature of the kind (MobKind) with the tint, let out by a hatched or
    // placed egg or startled out of leaves; its NPC id, 0 when refused.
    std::function<uint32_t(glm::vec3 pos, int kind, float r, float g, float b)> spawnMob = spawnCreatureOfKind;
    // The splash of a bite on the line and of a catch.
    std::function<void()> waterSplash = [] { SoundManager::get()->playWaterSplash(); };
};

extern InteractSteps g_interactSteps;
