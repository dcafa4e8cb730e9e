# Player homes.
dm_sources(
  homes.cpp
)
