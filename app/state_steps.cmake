# Frame step 28: the PvP cooldown, state achievements and hit flashes.
dm_sources(
  state_steps/state_steps.cpp
)
