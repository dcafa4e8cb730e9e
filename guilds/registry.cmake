# The guild registry with its colony step, wars, trade routes and posts and
# its file, reputation and its file, and the notoriety record.
dm_sources(
  guild_registry.cpp
  guild_wars.cpp
  trade_routes.cpp
  guild_file.cpp
  reputation.cpp
  notoriety.cpp
)
