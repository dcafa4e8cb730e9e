# Guild villages: the layout and the buildings' blueprints, founding spread
# over frames, the builders' site and founder jobs, and the guilds' economy
# and expansion.
dm_sources(
  villages/village_layout.cpp
  villages/village_blueprints.cpp
  villages/village_jobs.cpp
  villages/village_founding.cpp
  villages/guild_economy_step.cpp
)
# Guild territory: PvP zones round owned obelisks, obelisk capture, guild
# gates.
dm_sources(
  villages/territory.cpp
)
# The game's answers to guild events: a level-up's or a won war's diorama
# by the village, their notices, and the war step spawning its soldiers.
dm_sources(
  villages/guild_reactions.cpp
)
