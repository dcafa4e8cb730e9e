# Guild villages and the economy in the frame: the founding and builders'
# wiring.
dm_sources(
  guild_villages/guild_villages_wiring.cpp
)
