/*
 * Runs real click handling against a small game that needs no window. SetUp builds the world,
 * points the game's global pointers at the fixture's own members and installs hooks that write
 * into its vectors. A test then arranges a block, a held item and a view, and click() sends one
 * ClickEvent through dispatchClick. The outcome is read back from the world, the slots, the
 * notices and the recorded packets and events. Since the globals outlive each fixture object,
 * SetUp resets what earlier tests left, and TearDown drops the pointers and hooks before the
 * members are destroyed.
 */
#pragma once
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/hud/quest_notices.h"
#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "guilds/home_data.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/interact_steps.h"
#include "input/mouse_dispatch.h"
#include "input/panel_state.h"
#include "input/place_block.h"
#include "input/vehicles.h"
#include "items/achievements.h"
#include "items/equipment.h"
#include "items/game_stats.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "support/world_fixture.h"
#include "ui/pause/pause_menu.h"
#include "world/crop_timers.h"
#include "world/world.h"

// A small running game for clicks: a stone floor at y = 60 over nine loaded
// chunks, a walking player standing on it at (0.5, 61, 0.5), an empty hotbar
// and bag, and hooks that record what the clicks tell the other subsystems.
struct InteractGame : ::testing::Test {
    // The y of the floor's cells, not of its surface: the top face lies at 61, where the player
    // stands.
    static constexpr int FLOOR_Y = 60;
    World world{WorldThreads::None};
    Camera camera;
    Inventory hotbar;
    PlayerInventory bag;
    Player player;
    EquipmentManager equipment;

    struct Spawn {
        glm::vec3 pos;
        int kind;
    };
    // SetUp installs no spawn step, so this stays empty unless a test sets
    // g_interactSteps.spawnMob to fill it.
    std::vector<Spawn> spawns;
    std::vector<std::vector<uint8_t>> packets;
    std::vector<std::string> modEvents;
    std::vector<glm::ivec3> circuitryBroken;
    std::vector<BlockType> circuitryPlaced;
    // The rand hook reads this at each call, so a test may set it at any point before its click.
    int randValue = 0;

    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(world, cx, cz);
        // Chunks -1 to 1 at 16 blocks each give x and z from -16 to 31, so the floor fills the
        // loaded area exactly.
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, FLOOR_Y, z, B_STONE);
        camera.walking = true;
        camera.position = glm::vec3(0.5f, FLOOR_Y + 1.0f, 0.5f);
        camera.yaw = 0.0f;
        // Needs camera.position set first, because lookAt measures from the eye. The height 60.999
        // lies just inside cell (0, 60, 3); 61 would fall on the border with the air above.
        lookAt(glm::vec3(0.5f, FLOOR_Y + 0.999f, 3.5f));  // the top of the floor three blocks ahead

        g_world = &world;
        g_camera = &camera;
        g_inventory = &hotbar;
        g_playerInv = &bag;
        g_player = &player;
        g_equipment = &equipment;
        g_npcs = nullptr;
        g_localUsername = "Player";
        g_questNotifs.clear();
        g_stats = GameStats{};
        for (Achievement& a : g_achievements) a.unlocked = false;
        g_homes.clear();
        GroupPerms::get() = GroupPerms{};
        g_cropTimers.clear();
        g_cropHarvests = 0;
        g_surf = SurfboardState{};
        g_rowboat = RowboatState{};
        g_cart = MinecartState{};
        g_balloon = BalloonState{};
        s_lastHomeScore = -1;

        g_interactSteps = InteractSteps{};
        InteractHooks& h = g_interactHooks;
        // h refers to the global table, so this clears the global itself and must come before the
        // hooks below are set.
        h = InteractHooks{};
        // Copies the bytes, so a recorded packet stays readable once the sender's buffer is gone.
        h.sendToPeers = [this](const uint8_t* d, size_t n) { packets.emplace_back(d, d + n); };
        // The three mod hooks share one log, which lets a test check their order as well as their
        // content.
        h.modBlockBroken = [this](int x, int y, int z, uint16_t b) { modEvent("broken", x, y, z, b); };
        h.modBlockPlaced = [this](int x, int y, int z, uint16_t b) { modEvent("placed", x, y, z, b); };
        h.modCropHarvest = [this](int x, int y, int z, uint16_t b) { modEvent("harvest", x, y, z, b); };
        h.circuitryBlockBroken = [this](glm::ivec3 c) { circuitryBroken.push_back(c); };
        h.circuitryBlockPlaced = [this](glm::ivec3, BlockType b) { circuitryPlaced.push_back(b); };
        h.rand = [this] { return randValue; };
    }

    // Hooks go first because their lambdas hold `this`. Stats, notices, vehicles and crop timers
    // keep their values until the next SetUp resets them.
    void TearDown() override {
        g_interactHooks = InteractHooks{};
        g_interactSteps = InteractSteps{};
        g_world = nullptr;
        g_camera = nullptr;
        g_inventory = nullptr;
        g_playerInv = nullptr;
        g_player = nullptr;
        g_equipment = nullptr;
        g_homes.clear();
        GroupPerms::get() = GroupPerms{};
    }

    void modEvent(const char* what, int x, int y, int z, uint16_t b) {
        modEvents.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(z) + " " + std::to_string(b));
    }

    // Turns the view so that the ray from the eye passes through `point`.
    void lookAt(glm::vec3 point) { camera.front = glm::normalize(point - camera.eye()); }
    // The middle of the cell's top face, or another point in it.
    void lookAtCell(glm::ivec3 c, glm::vec3 within = glm::vec3(0.5f, 0.999f, 0.5f)) { lookAt(glm::vec3(c) + within); }
    // Floats right above the cell and looks straight down at its top.
    void lookDownOn(glm::ivec3 c) {
        // Walking stays off after this call, so a later step that needs a standing player must
        // turn it on again.
        camera.walking = false;
        camera.position = glm::vec3(c.x + 0.5f, c.y + 4.0f, c.z + 0.5f);
        camera.front = glm::vec3(0.0f, -1.0f, 0.0f);
    }

    // Clears the whole slot first, so an item set by an earlier holdItem cannot remain beside the
    // block.
    void hold(BlockType b, int count = 1) {
        hotbar.slots[hotbar.selected] = HotbarSlot{};
        hotbar.slots[hotbar.selected].block = b;
        hotbar.slots[hotbar.selected].count = count;
    }
    void holdItem(ItemType it, int count = 1) {
        hotbar.slots[hotbar.selected] = HotbarSlot{};
        hotbar.slots[hotbar.selected].item = it;
        hotbar.slots[hotbar.selected].count = count;
    }
    const HotbarSlot& held() const { return hotbar.slots[hotbar.selected]; }

    void click(int button, int action = 1, double cx = 640, double cy = 360) {
        ClickEvent ev;
        ev.button = button;
        ev.action = action;
        ev.cx = cx;
        ev.cy = cy;
        ev.fbW = 1280;
        ev.fbH = 720;
        ev.mx = static_cast<float>(cx);
        // cy counts down from the top and my up from the bottom: cy = 100 gives my = 620.
        ev.my = static_cast<float>(720 - cy);
        dispatchClick(ev);
    }
    void leftClick() { click(0); }
    void rightClick() { click(1); }

    BlockType at(int x, int y, int z) { return world.getBlock(x, y, z); }
    std::string firstNotice() const { return g_questNotifs.empty() ? "" : g_questNotifs.front().text; }
    int countInHotbar(BlockType b) const {
        int n = 0;
        for (const HotbarSlot& s : hotbar.slots)
            if (!s.empty() && s.block == b) n += s.count;
        return n;
    }
    // Gives an encoder's fixed array the type of a `packets` entry, so one comparison checks both
    // length and content.
    template <size_t N>
    static std::vector<uint8_t> bytes(const std::array<uint8_t, N>& a) {
        return std::vector<uint8_t>(a.begin(), a.end());
    }
    // The cell of a block-edit packet.
    static glm::ivec3 packetCell(const std::vector<uint8_t>& p) {
        // Byte 0 is the packet type and bytes 1 to 12 are three ints in host byte order. The copy
        // avoids a misaligned read; the packet must hold at least 13 bytes, as nothing here checks
        // it.
        int32_t v[3];
        std::memcpy(v, p.data() + 1, 12);
        return {v[0], v[1], v[2]};
    }
};
