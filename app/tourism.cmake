# Frame step 13: tourism income, mentor tips and the mods' frame hooks.
dm_sources(
  tourism/tourism_step.cpp
)
