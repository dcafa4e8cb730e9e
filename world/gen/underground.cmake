# Phases 8-14: caves, caverns, cleanup, ore veins, Rune Temple, glow and lava.
dm_sources(
  underground/caves.cpp
  underground/column_slope.cpp
  underground/caverns.cpp
  underground/cleanup.cpp
  underground/ore_veins.cpp
  underground/rune_temple.cpp
  underground/glow_lava.cpp
  underground/underground_phases.cpp
)
