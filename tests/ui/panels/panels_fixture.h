#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/hud_pass_steps.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "guilds/notoriety.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/mouse_dispatch.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "support/left_press.h"
#include "support/world_fixture.h"
#include "ui/panels/npc_panel_hooks.h"
#include "ui/panels/npc_panels_wiring.h"
#include "world/world.h"

// A small running game for the NPC panels: a grass floor at y = 60 over nine
// loaded chunks far from the origin, a player standing on it, an NPC
// manager, and a model stand-in that records every prompt and keeps the
// reply callbacks for the test to answer; the quest maker and the orders'
// jobs are switched off (a test puts back the ones it drives).
struct PanelGame : ::testing::Test {
    static constexpr int FLOOR_Y = 60;
    static constexpr int BASE = 64;  // chunk column 4: beyond the origin's 30 blocks
    World world{WorldThreads::None};
    Camera camera;
    Inventory hotbar;
    PlayerInventory bag;
    Player player;
    NPCManager npcs;
    CreatureRenderer creatures{npcs};
    std::vector<std::string> prompts;
    std::vector<ReplyCallback> replies;
    struct Keyword {
        std::string name, role, speaker, message;
    };
    std::vector<Keyword> keywords;
    std::vector<ReplyCallback> keywordReplies;
    int randValue = 0;

    void SetUp() override {
        for (int cx = 3; cx <= 5; ++cx)
            for (int cz = 3; cz <= 5; ++cz) addChunk(world, cx, cz);
        for (int x = 48; x < 96; ++x)
            for (int z = 48; z < 96; ++z) {
                poke(world, x, FLOOR_Y - 1, z, B_DIRT);
                poke(world, x, FLOOR_Y, z, B_GRASS);
            }
        camera.walking = true;
        camera.position = glm::vec3(BASE + 0.5f, FLOOR_Y + 1.0f, BASE + 0.5f);
        camera.front = glm::vec3(0.0f, 0.0f, 1.0f);
        g_world = &world;
        g_camera = &camera;
        g_inventory = &hotbar;
        g_playerInv = &bag;
        g_player = &player;
        g_npcs = &npcs;
        g_localUsername = "Ann";
        g_questNotifs.clear();
        GroupPerms::get() = GroupPerms{};
        NotorietyManager::get() = NotorietyManager{};
        resetPanels();
        g_interactHooks = InteractHooks{};
        g_interactHooks.rand = [this] { return randValue; };
        g_interactHooks.sendToPeers = [](const uint8_t*, size_t) {};
        g_hudPassHooks = HudPassHooks{};
        g_hudPassSteps = HudPassSteps{};
        g_inputHooks = InputHooks{};
        // No real model request and no real job: the quest maker and the
        // orders' jobs do nothing, there is no stock line, and the model's
        // and the keywords' replies wait for the test to give them.
        g_npcMenuHooks = NpcMenuHooks{
            .buildQuest = [](uint32_t) {},
            .askModel =
                [this](const std::string& p, ReplyCallback cb) {
                    prompts.push_back(p);
                    replies.push_back(std::move(cb));
                },
            .stockReply = [](const std::string&, const std::string&) { return std::string(); },
            .keywordPrompt =
                [this](const std::string& n, const std::string& r, const std::string& s, const std::string& m,
                       ReplyCallback cb) {
                    keywords.push_back({n, r, s, m});
                    keywordReplies.push_back(std::move(cb));
                },
        };
        g_npcOrderHooks = NpcOrderHooks{
            .buildJob = [](uint32_t, const std::string&) {},
            .layCropRows = [](uint32_t, int) {},
            .guildReply = [](uint32_t, const std::string&) {},
        };
        installNpcPanels();
    }
    void TearDown() override {
        resetPanels();
        g_interactHooks = InteractHooks{};
        g_hudPassHooks = HudPassHooks{};
        g_hudPassSteps = HudPassSteps{};
        g_inputHooks = InputHooks{};
        g_npcMenuHooks = NpcMenuHooks{};
        g_npcOrderHooks = NpcOrderHooks{};
        g_world = nullptr;
        g_camera = nullptr;
        g_inventory = nullptr;
        g_playerInv = nullptr;
        g_player = nullptr;
        g_npcs = nullptr;
        GroupPerms::get() = GroupPerms{};
    }
    static void resetPanels() {
        g_npcMenuOpen = g_dialogueOpen = g_dialogueEditing = g_npcInspectOpen = g_questPanelOpen = false;
        g_petBattleOpen = g_companionPanelOpen = g_builderPanelOpen = g_npcShopOpen = false;
        g_npcMenuTarget = g_dialogueNPC = g_npcInspectTarget = g_npcShopTarget = g_questPanelNPC = 0;
        g_builderPanelNPC = g_companionPanelTarget = 0;
        g_dialogueLine = 0;
        g_dialogueScroll = g_npcActionScroll = g_questPanelScroll = 0.0f;
        g_npcActionHover = -1;
        g_dialogueInput.clear();
        g_mouseX = g_mouseY = 0.0;
    }

    // An NPC of the kind standing on the floor, changed by `dress` before it
    // is admitted.
    NpcId add(MobKind kind, const std::function<void(NPC&)>& dress = {}, glm::vec3 pos = {BASE + 0.5f, FLOOR_Y + 1.0f, BASE + 3.5f}) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.disposition = static_cast<uint8_t>(mobDesc(kind).disposition);
        if (dress) dress(n);
        const NpcId id = npcs.admit(n);
        EXPECT_NE(id, NO_NPC);
        return id;
    }
    NPC& npc(NpcId id) {
        NPC* n = npcs.find(id);
        EXPECT_NE(n, nullptr);
        return *n;
    }
    void holdItem(ItemType it, int count = 1) {
        hotbar.slots[hotbar.selected] = HotbarSlot{};
        hotbar.slots[hotbar.selected].item = it;
        hotbar.slots[hotbar.selected].count = count;
    }
    // A left press at (mx, my), overlay pixels (y up), in a w x h window.
    void press(float mx, float my, int w = 1280, int h = 720) { dispatchClick(leftPressAt(mx, my, w, h)); }
    std::string firstNotice() const { return g_questNotifs.empty() ? "" : g_questNotifs.front().text; }
    bool noticed(const std::string& s) const {
        for (const QuestNotif& q : g_questNotifs)
            if (q.text == s) return true;
        return false;
    }
};
