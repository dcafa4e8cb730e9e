# The player figures and vehicles of the 3D pass.
dm_sources(
  player_figures.cpp
  player_figures_rules.cpp
)
