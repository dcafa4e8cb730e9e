# The block stations beside the bag: their recipes and the frame's tick.
dm_sources(
  stations/station_recipes.cpp
  stations/station_tick.cpp
)
dm_sources(
  stations/station_layout.cpp
  stations/furnace_panel.cpp
  stations/furnace_clicks.cpp
  stations/cauldron_panel.cpp
  stations/cauldron_clicks.cpp
  stations/crafting_table_panel.cpp
  stations/crafting_table_clicks.cpp
  stations/anvil.cpp
  stations/anvil_clicks.cpp
  stations/anvil_panel.cpp
)
