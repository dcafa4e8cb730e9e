# The NPC brain: decisions, reactions, following, expressions and status effects.
dm_sources(
  brain/brain.cpp
  brain/decisions.cpp
  brain/reactions.cpp
  brain/following.cpp
  brain/expressions.cpp
  brain/status_effects.cpp
  brain/daylight.cpp
)
