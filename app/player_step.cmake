# The frame's player step, the lifetime counters and the achievements table.
dm_sources(
  player_step.cpp
  player_input.cpp
  game_stats.cpp
  achievements.cpp
)
