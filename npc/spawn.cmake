# Spawners: natural spawning by surface block, birds, dungeons, the night
# horde, and the world's timed events (the horde at dusk, raids, caravans,
# blood moons, giants, rivals).
dm_sources(
  spawn/spawn_rules.cpp
  spawn/natural_spawning.cpp
  spawn/bird_dungeon_spawners.cpp
  spawn/night_horde.cpp
  spawn/world_events.cpp
)
# Reactions to world events: a regional mutation's notice, the Builder God
# the sacred pattern calls up, and a guild war's soldiers.
dm_sources(
  spawn/world_reactions.cpp
)
