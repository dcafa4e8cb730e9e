# NPC gossip and the lore books in the running game.
dm_sources(
  lore_and_gossip_wiring.cpp
)
