# In-game pause menu with its sound and graphics panels.
dm_sources(
  graphics_panel.cpp
  graphics_presets.cpp
  pause_clicks.cpp
  pause_menu.cpp
  sound_panel.cpp
)
