# Creatures in the running game: spawn queues, horde and timed events, the
# NPC step, world-event reactions, merchant caravans and the 3D creatures
# pass.
dm_sources(
  creatures/spawn_drain.cpp
  creatures/world_reactions_wiring.cpp
  creatures/npc_step.cpp
  creatures/creatures_pass_rules.cpp
  creatures/creatures_pass.cpp
  creatures/caravan_step.cpp
  creatures/colony_step.cpp
  creatures/creature_steps.cpp
)
