# Villager society: roles, guild gathering and herds, feuds and duels, births,
# shop stock and merchant caravans.
dm_sources(
  society/roles.cpp
  society/gathering_herds.cpp
  society/feuds.cpp
  society/births.cpp
  society/role_speech.cpp
  society/install_society.cpp
  society/mentors.cpp
  society/shop_stock.cpp
  society/caravans.cpp
)
