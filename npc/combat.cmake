# Hostile combat moves and the death of an NPC.
dm_sources(
  combat/combat_choice.cpp
  combat/combat_update.cpp
  combat/npc_death.cpp
)
