# Dungeon records at run time: trap levers and flood rooms.
dm_sources(
  flood_rooms.cpp
)
