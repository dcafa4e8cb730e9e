# The five world bosses: spawning in their habitat, phases, attacks, rewards.
dm_sources(
  bosses/world_bosses.cpp
)
