# Spawners: natural spawning by surface block, birds, dungeons, the night horde.
dm_sources(
  spawn/spawn_rules.cpp
  spawn/natural_spawning.cpp
  spawn/bird_dungeon_spawners.cpp
  spawn/night_horde.cpp
  spawn/install_spawning.cpp
)
