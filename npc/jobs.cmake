# Villager work: path search and following.
dm_sources(
  jobs/path_search.cpp
)
