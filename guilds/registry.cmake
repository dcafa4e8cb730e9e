# The guild registry and the notoriety record.
dm_sources(
  guild_registry.cpp
  notoriety.cpp
)
