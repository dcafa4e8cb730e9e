// Dunmarrow: opens the window, runs the title screens, then the game until
// the window closes, and ends in order.
#include <string>

#include <GLFW/glfw3.h>

#include "app/game_objects.h"
#include "app/graphics_preset_start.h"
#include "app/language_model_start.h"
#include "app/play_session.h"
#include "app/render_passes.h"
#include "app/render_resources.h"
#include "app/render_scale_start.h"
#include "app/sound_start.h"
#include "app/startup.h"
#include "app/weather_wiring.h"
#include "app/workshop_screen.h"
#include "app/workshop_wiring.h"
#include "app/world_draw_priming.h"
#include "environment/weather/weather_gl.h"
#include "ui/frontend/menu_callbacks.h"
#include "ui/workshop/social_arena.h"

int main(int, char**) {
    GLFWwindow* window = nullptr;
    if (openGameWindow(window) != 0) return -1;
    // Before the render resources are made and the title screens run.
    restoreSavedGraphicsSettings();
    applyStartupGraphicsPreset();
    applyStartupRenderScale();

    GameObjects game;
    publishGameObjects(game, window);
    installStartupCallbacks(game);
    createStartupResources(game);
    createRenderResources(game.world, game.worldRenderer, game.menu);
    initWeather();
    primeWorldDrawing(game, window);
    installWeatherHooks();
    startSound();
    startLanguageModel();
    installWorkshopServer();

    // Declared after the game objects, so destroyed before them.
    SocialArena workshop;
    if (!runWorkshopScreen(window, workshop)) {
        endFromTitleScreens(game);
        return 0;
    }
    std::string savePath;
    // A game that ends at the title screens (a kick, a failed join) lets the
    // player choose again.
    while (runFrontEnd(window, game.menu)) {
        // A world that could not be saved at exit ends the process with a failure.
        if (playOneWorld(game, savePath)) return shutdownGame(savePath) ? 0 : 1;
    }
    endFromTitleScreens(game);
    return 0;
}
