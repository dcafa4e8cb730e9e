/*
 * Defines the one settings object the sound engine reads from.
 */
#include "environment/sound/sound_settings.h"

SoundSettings g_soundSettings;
