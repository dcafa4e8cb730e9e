# The guild registry with its colony step, reputation and its file, and the
# notoriety record.
dm_sources(
  guild_registry.cpp
  reputation.cpp
  notoriety.cpp
)
