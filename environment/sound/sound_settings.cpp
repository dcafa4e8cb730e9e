#include "environment/sound/sound_settings.h"

SoundSettings g_soundSettings;
SoundEngineHooks g_soundEngine;
