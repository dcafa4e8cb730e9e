# The weather's violent side: fire and embers, sand and ice, lightning,
# tornados with their pull on bodies and comets, and their drawing.
dm_sources(
  storm/fire.cpp
  storm/sand_ice.cpp
  storm/lightning.cpp
  storm/tornados.cpp
  storm/tornado_pull.cpp
  storm/comets.cpp
  storm/storm_batches.cpp
  storm/storm_render.cpp
)
