# The player record, skills, equipment and the player file.
dm_sources(
  player.cpp
  player_damage.cpp
  skills.cpp
  equipment.cpp
  equipment_panel.cpp
  player_file.cpp
  player_file_hooks.cpp
  items_session.cpp
)
