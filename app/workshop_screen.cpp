#include "app/workshop_screen.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "ui/frontend/front_end_pacing.h"
#include "ui/workshop/social_arena.h"
#include "ui/workshop/workshop_callbacks.h"

void handOverPlayerName(const SocialArena& arena) {
    if (!arena.loggedInName.empty()) g_localUsername = arena.loggedInName;
}

bool runWorkshopScreen(GLFWwindow* window, SocialArena& arena) {
    g_socialArena = &arena;
    arena.initGL();
    arena.loadCredentials();
    installWorkshopCallbacks(window);
    FrontEndPacer frames(displayRefreshRate(window));
    double previous = glfwGetTime();
    while (!arena.finished && !glfwWindowShouldClose(window)) {
        frames.beginFrame(glfwGetTime());
        glfwPollEvents();
        const double now = glfwGetTime();
        const float dt = static_cast<float>(now - previous);
        previous = now;
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.04f, 0.02f, 0.08f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        arena.buildFrame(w, h, dt);
        arena.flushFrame();
        glfwSwapBuffers(window);
        // The title card moves by itself (and counts a slow frame short): the
        // display's rate while it shows; the login and arena pages only
        // change with input and with what the fetches bring.
        frames.setSlowWhenIdle(arena.page != 0);
        frames.pace(glfwGetTime(), [](double seconds) {
            glfwWaitEventsTimeout(seconds);
            return glfwGetTime();
        });
    }
    handOverPlayerName(arena);
    arena.cleanupGL();
    g_socialArena = nullptr;
    return !glfwWindowShouldClose(window);
}
