// The character renderer in the shell's slots: sun into the lighting.
#include <gtest/gtest.h>

#include "core/render_hooks.h"
#include "core/world_pass_hooks.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_hooks.h"
#include "world/world.h"

namespace {

TEST(CreatureHooks, FillTheSlots) {
    // Installing overwrites both global tables, so they are copied first and put back at the end.
    // Otherwise later tests in this process would call hooks bound to a renderer that dies with
    // this scope.
    const WorldPassHooks savedWorld = g_worldPassHooks;
    const RenderResourceHooks savedRes = g_renderResourceHooks;

    NPCManager m;
    CreatureRenderer draw{m};
    installCreatureRendering(draw);
    EXPECT_TRUE(g_renderResourceHooks.creaturesInitGL);

    SkyState sky;
    sky.sunDir = {0, -1, 0}, sky.sunColor = {0.2f, 0.3f, 0.4f}, sky.ambient = 0.15f;
    g_worldPassHooks.creatureLighting(sky, glm::vec3(0));
    EXPECT_EQ(draw.sunDir, sky.sunDir);
    EXPECT_EQ(draw.sunColor, sky.sunColor);
    EXPECT_EQ(draw.ambient, 0.15f);
    // The value changes so that the reflection slot has to write it itself; 0.15 is still there
    // from the first call.
    sky.ambient = 0.7f;
    g_worldPassHooks.reflectionLighting(sky);
    EXPECT_EQ(draw.ambient, 0.7f);

    g_worldPassHooks = savedWorld;
    g_renderResourceHooks = savedRes;
}

}  // namespace
