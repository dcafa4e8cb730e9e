# In-game pause menu with its sound, graphics, statistics and benchmark panels.
dm_sources(
  graphics_panel.cpp
  graphics_presets.cpp
  graphics_preset_choice.cpp
  graphics_settings_file.cpp
  pause_clicks.cpp
  pause_menu.cpp
  perf_panel.cpp
  sound_panel.cpp
  stats_panel.cpp
  info_panels_wiring.cpp
)
