#pragma once

struct GLFWwindow;
class SocialArena;

// Runs the workshop screen (title card, login, feed and mods) until the player
// leaves it or the window closes; publishes `arena` as g_socialArena meanwhile
// and hands the logged-in name to g_localUsername. Returns false when the
// window is closing (the program then ends from the title screens).
bool runWorkshopScreen(GLFWwindow* window, SocialArena& arena);

// The name the screen ended with becomes the player's: a successful login's,
// or "Player" after leaving without one; an empty one changes nothing.
void handOverPlayerName(const SocialArena& arena);
