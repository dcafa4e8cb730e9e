# The player's quests and the story narrator in the frame.
dm_sources(
  quest_wiring.cpp
)
