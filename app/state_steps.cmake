# Frame step 28: state achievements and hit flashes.
dm_sources(
  state_steps/state_steps.cpp
)
