# Creature bodies and the character renderer: the box batch, its lit program,
# the NPC pass, the single-creature preview, combat particles and the builders.
dm_sources(
  box_batch.cpp
  box_draw_gl.cpp
  npc_flush.cpp
  creature_dispatch.cpp
  gem_collar.cpp
  human_body.cpp
  raccoon.cpp
  npc_render_pass.cpp
  npc_overlays.cpp
  particle_draw.cpp
  creature_hooks.cpp
  equipment_figure.cpp
)
