# Player homes.
dm_sources(
  homes.cpp
  home_regions.cpp
)
