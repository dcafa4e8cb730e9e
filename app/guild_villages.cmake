# Guild villages and the economy in the frame: the founding and builders'
# wiring and the guild reactions.
dm_sources(
  guild_villages/guild_reactions.cpp
  guild_villages/guild_villages_wiring.cpp
)
