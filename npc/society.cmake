# Villager society: roles, guild gathering and herds, feuds and duels, births,
# shop stock and merchant caravans, colonies and their workshops, regional
# events.
dm_sources(
  society/roles.cpp
  society/gathering_herds.cpp
  society/feuds.cpp
  society/births.cpp
  society/role_speech.cpp
  society/mentors.cpp
  society/shop_stock.cpp
  society/caravans.cpp
  society/workshop_blueprints.cpp
  society/colony_spawns.cpp
  society/regional_events.cpp
)
