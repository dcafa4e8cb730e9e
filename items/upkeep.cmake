# The player's upkeep of every frame: buffs, regeneration, mana, the stats
# rebuild, what the worn items do, held consumables and the look other
# players are sent.
dm_sources(
  upkeep/player_upkeep.cpp
  upkeep/worn_items.cpp
  upkeep/consumables.cpp
)
