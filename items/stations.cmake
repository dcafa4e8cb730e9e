# The block stations beside the bag: their recipes and the frame's tick.
dm_sources(
  stations/station_recipes.cpp
  stations/station_tick.cpp
)
# What a press on their slots does (the panels and their layout are
# screens, in ui/items/).
dm_sources(
  stations/furnace.cpp
  stations/cauldron.cpp
  stations/crafting_table.cpp
  stations/anvil.cpp
  stations/enchant_table.cpp
)
