# The bag screen's moves (its picture and presses are in ui/items/).
dm_sources(
  bag_moves.cpp
)
