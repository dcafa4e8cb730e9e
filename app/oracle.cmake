# The oracle terminal in the running game.
dm_sources(
  oracle_wiring.cpp
)
