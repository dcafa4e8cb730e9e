# The block stations beside the bag: their recipes and the frame's tick.
dm_sources(
  stations/station_recipes.cpp
  stations/station_tick.cpp
)
