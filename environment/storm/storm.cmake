# The weather's violent side: fire and embers, sand and ice, lightning,
# tornados and comets, and their drawing.
dm_sources(
  storm/fire.cpp
  storm/sand_ice.cpp
  storm/lightning.cpp
  storm/tornados.cpp
  storm/comets.cpp
  storm/storm_batches.cpp
  storm/storm_render.cpp
)
