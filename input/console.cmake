# The console's command interpreter.
dm_sources(
  console/console_commands.cpp
  console/console_hooks.cpp
  console/command_line.cpp
  console/help_text.cpp
  console/cmd_body.cpp
  console/cmd_items.cpp
  console/cmd_world.cpp
  console/cmd_social.cpp
  console/cmd_claims.cpp
  console/cmd_economy.cpp
  console/cmd_party.cpp
)
