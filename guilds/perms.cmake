# Build groups and regions; block claims; the measures of a home (room scan, decoration);
# roles, name bindings and the host's online list; the admin commands.
dm_sources(
  group_perms.cpp
  group_perms_hooks.cpp
  block_perms.cpp
  home_rules.cpp
  home_claim.cpp
  permissions.cpp
  admin_commands.cpp
)
