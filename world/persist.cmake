# World simulation and persistence: fluids, block entities, world file, saving.
dm_sources(
  fluid_sim.cpp
  settled_levels.cpp
  whole_file.cpp
  block_entities.cpp
  guild_block_file.cpp
  panel_block_file.cpp
  spawn_ledger.cpp
  structures_file.cpp
  dungeon_records_file.cpp
  world_file.cpp
  save_all.cpp
  tree_bias.cpp
  sky_islands.cpp
)
