# The creative screen's rules, clicks and layout, and the bag screen's
# moves (their pictures are in ui/items/).
dm_sources(
  creative.cpp
  creative_layout.cpp
  bag_moves.cpp
)
