# The player record, skills, equipment, the player file, the lifetime
# counters with their table, the vault and the achievements table.
dm_sources(
  player.cpp
  player_damage.cpp
  damage_cause.cpp
  skills.cpp
  skill_tree.cpp
  equipment.cpp
  player_file.cpp
  player_file_hooks.cpp
  player_counters.cpp
  vault_coins.cpp
  items_session.cpp
  game_stats.cpp
  achievements.cpp
  kill_counters.cpp
  fish_species.cpp
  cook_count.cpp
)
