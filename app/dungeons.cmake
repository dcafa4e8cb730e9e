# Frame step 23: dungeon puzzles, flood rooms, mirror beams, traps and poison.
dm_sources(
  dungeons/dungeon_step.cpp
)
