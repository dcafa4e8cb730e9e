# The player's upkeep of every frame: buffs, regeneration, mana, the stats
# rebuild, what the worn items do, held consumables and the look other
# players are sent.
dm_sources(
  upkeep/player_upkeep.cpp
  upkeep/worn_items.cpp
  upkeep/consumables.cpp
)
# What keeps a survival player alive from frame to frame: falls, hazards, air,
# the deep's pressure and the status timers.
dm_sources(
  upkeep/conditions.cpp
)
