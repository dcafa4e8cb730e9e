# Sound: synthesis of every effect, loop and music track, and the OpenAL engine.
dm_sources(
  sound/synth_effects.cpp
  sound/synth_loops.cpp
  sound/synth_music.cpp
  sound/synth_startup.cpp
  sound/sound_engine.cpp
  sound/sound_settings.cpp
  sound/sound_play.cpp
  sound/sound_update.cpp
  sound/sound_hooks.cpp
)
