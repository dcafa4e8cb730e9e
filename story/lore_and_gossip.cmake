# NPC gossip, the lore books on shelves and the book reader.
dm_sources(
  npc_gossip.cpp
  lore_book.cpp
  book_shelf.cpp
  book_reader.cpp
)
