# Camera views, television screens and the peripheral tab views.
dm_sources(
  camera_preview.cpp
  television_screens.cpp
  television_page.cpp
  periph_tab_views.cpp
  preview_world_render.cpp
  cinema_clips.cpp
  pass_screens.cpp
)
