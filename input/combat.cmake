# The fighting keys: what the view ray picks and the presses on it and the
# pickpocket key.
dm_sources(
  combat/view_pick.cpp
  combat/press_roads.cpp
  combat/pickpocket_key.cpp
  loot_at_feet.cpp
)
