# Villager work: path search and following, the daily schedule, level-ups.
dm_sources(
  jobs/path_search.cpp
  jobs/level_up.cpp
)
