# Guild villages and the economy in the frame: the founding and builders'
# wiring, the colony economy and expansion, the guild reactions, the
# navigator's tricks and the coin price.
dm_sources(
  guild_villages/guild_economy_step.cpp
  guild_villages/guild_reactions.cpp
  guild_villages/navi_and_coin.cpp
  guild_villages/guild_villages_wiring.cpp
)
