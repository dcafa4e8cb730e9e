/*
 * Holds the one table of replaceable steps for presses on the world.
 */
#include "input/interact_steps.h"

InteractSteps g_interactSteps;
