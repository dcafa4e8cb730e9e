# Build groups and regions; the measures of a home (room scan, decoration).
dm_sources(
  group_perms.cpp
  group_perms_hooks.cpp
  home_rules.cpp
)
