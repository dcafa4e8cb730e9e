# NPC gossip, the lore books on shelves and the reading reward.
dm_sources(
  npc_gossip.cpp
  lore_book.cpp
  book_shelf.cpp
  book_reward.cpp
)
