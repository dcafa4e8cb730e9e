# The block stations beside the bag: their recipes and the frame's tick.
dm_sources(
  stations/station_recipes.cpp
  stations/station_tick.cpp
)
# Their panels' layout, and what a press on their slots does (the panels
# themselves are screens, in ui/items/).
dm_sources(
  stations/station_layout.cpp
  stations/furnace.cpp
  stations/cauldron.cpp
  stations/crafting_table.cpp
  stations/anvil.cpp
  stations/enchant_table.cpp
)
