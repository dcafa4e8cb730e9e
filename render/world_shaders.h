#pragma once

// GLSL 330 sources of the world renderer's eight programs, built into the game.
extern const char* const BLOCK_VS;
extern const char* const BLOCK_FS;
extern const char* const WATER_VS;
extern const char* const WATER_FS;
extern const char* const LAVA_VS;
extern const char* const LAVA_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;
extern const char* const DISC_VS;
extern const char* const DISC_FS;
extern const char* const SHADOW_VS;
extern const char* const SHADOW_FS;
extern const char* const GRASS_VS;
extern const char* const GRASS_FS;
extern const char* const FLAME_VS;
extern const char* const FLAME_FS;
