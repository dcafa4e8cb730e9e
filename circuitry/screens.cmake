# Camera views and television screens.
dm_sources(
  camera_preview.cpp
  television_screens.cpp
  television_page.cpp
  preview_world_render.cpp
  cinema_clips.cpp
  pass_screens.cpp
)
