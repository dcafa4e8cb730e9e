# Fighting: melee strikes and kills, the bow and parry, projectile hits on
# creatures and the siege engines.
dm_sources(
  combat/combat_state.cpp
  combat/view_pick.cpp
  combat/kills.cpp
  loot_at_feet.cpp
  combat/melee.cpp
  combat/bow_parry.cpp
  combat/projectile_hits.cpp
  combat/projectile_blocks.cpp
  combat/tornado_pull.cpp
  combat/ability_timers.cpp
  combat/alignment_ability.cpp
  combat/pickpocket.cpp
  combat/held_on_creature.cpp
  combat/spell_effects.cpp
  combat/siege.cpp
  combat/siege_state.cpp
)
