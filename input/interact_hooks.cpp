/*
 * Holds the interaction hooks, with std::rand standing in for an empty rand slot.
 */
#include "input/interact_hooks.h"

#include <cstdlib>

InteractHooks g_interactHooks;

int interactRand() { return g_interactHooks.rand ? g_interactHooks.rand() : std::rand(); }
