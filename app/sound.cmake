# Start-up of the sound engine.
dm_sources(
  sound_start.cpp
)
