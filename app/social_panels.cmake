# The player roster and the guild panels in the running game.
dm_sources(
  social_panels_wiring.cpp
)
