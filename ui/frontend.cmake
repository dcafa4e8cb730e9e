# Front end: the mod consent screen, title, create-world, multiplayer, load,
# host and settings screens.
dm_sources(
  front_end_pacing.cpp
  menu_callbacks.cpp
  menu_create.cpp
  menu_gl.cpp
  menu_input.cpp
  menu_lists.cpp
  menu_render.cpp
  menu_screens.cpp
  menu_world_config.cpp
  mod_consent_hooks.cpp
  menu_consent.cpp
)
