# What a projectile does to the creature it touches and to the block it
# enters: fire and the tornado bolt make them the weather's.
dm_sources(
  combat/projectile_hits.cpp
  combat/projectile_blocks.cpp
)
# The wands' lasting effects: void holes and slow fields on creatures,
# summoned allies running out, comets blasting craters, and the rainbow volley
# the sky draws.
dm_sources(
  combat/spell_effects.cpp
)
