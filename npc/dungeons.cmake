# The dungeon rules over the records that generation registers: plate and
# mirror puzzles, flood-room notices and traps.
dm_sources(
  dungeons/dungeon_rules.cpp
)
