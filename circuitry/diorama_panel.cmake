# The exhibit diorama's panel (it drives the ghost recorder).
dm_sources(
  diorama_panel.cpp
)
