# The fighting keys: what the view ray picks and the presses on it, the
# pickpocket key, the held bow and the parry, and the wands' lasting effects
# (they turn the skin editor's preview and light the sky's volley arc).
dm_sources(
  combat/view_pick.cpp
  combat/press_roads.cpp
  combat/pickpocket_key.cpp
  loot_at_feet.cpp
  combat/bow_parry.cpp
  combat/spell_effects.cpp
)
