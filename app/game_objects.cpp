#include "app/game_objects.h"

#include "app/game_globals.h"

void publishGameObjects(GameObjects& game, GLFWwindow* window) {
    g_camera = &game.camera;
    g_world = &game.world;
    g_mainWorld = &game.world;
    g_inventory = &game.inventory;
    g_menu = &game.menu;
    g_window = window;
}
