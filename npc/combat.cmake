# Hostile combat moves and the death of an NPC.
dm_sources(
  combat/combat_choice.cpp
  combat/combat_update.cpp
  combat/npc_death.cpp
)
# The player's fighting: the combat state and hook table, melee blows and
# kills, the siege engines, the alignment abilities and their clocks, the
# pickpocket's outcome, what a held item does to a creature, and the held bow,
# the parry window and the combat timers.
dm_sources(
  combat/combat_state.cpp
  combat/siege_state.cpp
  combat/kills.cpp
  combat/melee.cpp
  combat/siege.cpp
  combat/ability_timers.cpp
  combat/alignment_ability.cpp
  combat/pickpocket.cpp
  combat/held_on_creature.cpp
  combat/bow_parry.cpp
)
# The player's death: the grave marker, the respawn place and the overlay.
dm_sources(
  combat/player_death.cpp
)
