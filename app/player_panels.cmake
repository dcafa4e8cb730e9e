# The player-action popup, the companion rename box and the bag's fields in
# the running game.
dm_sources(
  player_panels_wiring.cpp
)
