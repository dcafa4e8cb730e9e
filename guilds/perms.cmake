# Build groups and regions; the measures of a home (room scan, decoration).
dm_sources(
  group_perms.cpp
  home_rules.cpp
)
