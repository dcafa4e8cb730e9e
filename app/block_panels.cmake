# The billboard, diorama and action block panels in the running game.
dm_sources(
  block_panels_wiring.cpp
)
