# Villager work: path search and following, the daily schedule, level-ups.
dm_sources(
  jobs/path_search.cpp
  jobs/level_up.cpp
  jobs/income_hunting.cpp
  jobs/schedule.cpp
  jobs/skill_practice.cpp
  jobs/animal_care.cpp
  jobs/felling.cpp
  jobs/construction.cpp
  jobs/house_order.cpp
  jobs/farm_order.cpp
  jobs/guild_builder.cpp
)
# A merchant's trade with the player's bag: "BUY:" a stock row, "SELL:" a bag
# slot.
dm_sources(
  jobs/merchant_trade.cpp
)
