#pragma once
#include "body/camera.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/navi/navi_renderer.h"
#include "render/world_renderer.h"
#include "ui/hud/player_hud.h"
#include "ui/frontend/menu.h"
#include "world/world.h"

// The objects of a running game, built in this order when the window exists
// and destroyed in the reverse order when the program ends (the World last:
// its destructor stops and joins the worker threads).
struct GameObjects {
    Camera camera;
    World world;
    WorldRenderer worldRenderer;  // draws the world; made and released with the GL context
    Inventory inventory;
    Network network;
    // The live Network is published as soon as it exists.
    struct PublishNetwork {
        explicit PublishNetwork(Network& n) { g_networkInstance = &n; }
    } publishNetwork{network};
    Menu menu;
    NPCManager npcs;
    CreatureRenderer creatures{npcs};  // the NPCs' drawing half
    Player player;
    PlayerHUD hud;
    EquipmentManager equipment;
    PlayerInventory bag;
    Navi navi;  // the guide beside the player's view
    NaviRenderer naviRenderer{navi};  // its drawing and GL

    GameObjects() = default;
    GameObjects(const GameObjects&) = delete;
    GameObjects& operator=(const GameObjects&) = delete;
};

struct GLFWwindow;

// The running game's guide's drawing, published with the other objects (null before).
extern NaviRenderer* g_naviRenderer;

// Publishes the objects through their g_ pointers, and the window, and
// links the hotbar, bag and equipment to each other.
void publishGameObjects(GameObjects& game, GLFWwindow* window);
