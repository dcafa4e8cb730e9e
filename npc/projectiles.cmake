# Spell bolts, arrows and thrown blocks, confetti and muzzle sparks: their
# records, spawners and flight; what a hit does is the projectile hooks'.
dm_sources(
  projectiles/projectile_types.cpp
  projectiles/projectile_spawn.cpp
  projectiles/projectile_step.cpp
  projectiles/confetti.cpp
)
