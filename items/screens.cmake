# The hotbar, creative and bag screens: layout and vertex lists, clicks, and
# the one file that draws them with GL.
dm_sources(
  hotbar_draw.cpp
  creative.cpp
  creative_draw.cpp
  bag_prims.cpp
  bag_layout.cpp
  bag_moves.cpp
)
