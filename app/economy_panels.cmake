# The bank and the trade window in the running game.
dm_sources(
  economy_panels_wiring.cpp
)
