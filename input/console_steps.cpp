/*
 * Holds the one table through which the console's Enter runs lines and saves.
 */
#include "input/console_steps.h"

ConsoleSteps g_consoleSteps;
