# The use keys: E and the right button on players, NPCs, mounts, vehicles,
# hover blocks, stations, held tools and devices.
dm_sources(
  use/use_state.cpp
  use/use_hooks.cpp
  use/stations.cpp
  use/players.cpp
  use/player_action_popup.cpp
  use/ride.cpp
  use/interact_key.cpp
  use/interact_block.cpp
  use/held_tools.cpp
  use/devices.cpp
  use/panel_block_records.cpp
  use/right_press.cpp
  use/fishing_rod.cpp
)
