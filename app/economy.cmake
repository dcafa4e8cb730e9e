# The guild registry, market, reputation and notoriety reached from the game.
dm_sources(economy_wiring.cpp)
