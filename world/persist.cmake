# World simulation and persistence: fluids, block entities, world file, saving.
dm_sources(
  fluid_sim.cpp
)
