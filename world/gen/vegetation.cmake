# Phase 5: the plants and trees of every biome.
dm_sources(
  vegetation/vegetation.cpp
  vegetation/veg_land.cpp
  vegetation/veg_grassland.cpp
  vegetation/veg_coast.cpp
  vegetation/veg_ice_fire.cpp
  vegetation/veg_jungle.cpp
)
