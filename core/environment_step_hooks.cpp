/*
 * Defines the weather step's hook table, whose slots start out empty.
 */
#include "core/environment_step_hooks.h"

WeatherStepHooks g_weatherStepHooks;
