# Companions: storing and recalling them, their group play, the pet battle.
dm_sources(
  companions/make_companion.cpp
  companions/store_recall.cpp
  companions/group_play.cpp
  companions/pet_power.cpp
  companions/pet_battle_state.cpp
  companions/pet_battle.cpp
  companions/battle_clock.cpp
)
