# Guild villages and the economy in the frame: founding and layout, the
# builders' jobs, the colony economy and expansion, the guild reactions, the
# navigator's tricks and the coin price.
dm_sources(
  guild_villages/village_layout.cpp
  guild_villages/village_blueprints.cpp
  guild_villages/village_jobs.cpp
  guild_villages/village_founding.cpp
  guild_villages/guild_economy_step.cpp
  guild_villages/guild_reactions.cpp
  guild_villages/navi_and_coin.cpp
  guild_villages/guild_villages_wiring.cpp
)
