# The bestiary's seen flags.
dm_sources(
  bestiary_seen.cpp
)
