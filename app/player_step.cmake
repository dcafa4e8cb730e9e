# The frame's player step and the player's input of the running game.
dm_sources(
  player_step.cpp
  player_input.cpp
  player_feet.cpp
  survival_wiring.cpp
  teleport_wiring.cpp
)
