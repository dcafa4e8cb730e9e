# The running game's fighting wired into the frame and the mouse buttons.
dm_sources(
  combat_wiring.cpp
  action_keys_wiring.cpp
)
# The endpoint's handlers and the slots that reach it.
dm_sources(
  network_wiring.cpp
  remote_world_wiring.cpp
  remote_environment.cpp
  mod_list_check.cpp
  chat_party_wiring.cpp
  player_authority.cpp
  host_commands.cpp
  remote_player_events.cpp
)
