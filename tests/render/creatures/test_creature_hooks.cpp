// The sun into the character renderer's lighting.
#include <gtest/gtest.h>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_hooks.h"
#include "world/world.h"

namespace {

TEST(CreatureHooks, TheSunReachesTheLighting) {
    NPCManager m;
    CreatureRenderer draw{m};

    SkyState sky;
    sky.sunDir = {0, -1, 0}, sky.sunColor = {0.2f, 0.3f, 0.4f}, sky.ambient = 0.15f;
    takeSun(draw, sky);
    EXPECT_EQ(draw.sunDir, sky.sunDir);
    EXPECT_EQ(draw.sunColor, sky.sunColor);
    EXPECT_EQ(draw.ambient, 0.15f);
    // A second call with another ambient shows that takeSun overwrites the old value and does not
    // just fill it in once, so the lighting follows the sky whenever it is called again.
    sky.ambient = 0.7f;
    takeSun(draw, sky);
    EXPECT_EQ(draw.ambient, 0.7f);
}

}  // namespace
