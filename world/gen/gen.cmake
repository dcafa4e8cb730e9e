# Terrain generation core and the fast surface sampler.
dm_sources(
  gen_utils.cpp
  gen_biomes.cpp
  gen_noise.cpp
  gen_frame.cpp
  gen_flat.cpp
  gen_columns.cpp
  gen_fill.cpp
  surface_sampler.cpp
)
