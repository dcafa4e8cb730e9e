# The frame's render resources, matrices, scene lights, world pass, HUD strip
# and 2D pass, and the item icon atlas.
dm_sources(
  render_resources.cpp
  item_atlas_image.cpp
  frame_view.cpp
  scene_lights.cpp
  world_pass.cpp
  world_pass_rules.cpp
  overlay_flush.cpp
  hud_strip.cpp
  weather_wiring.cpp
  hud_pass.cpp
  hud_pass_steps.cpp
  hud_handover.cpp
  panel_checks.cpp
  render_passes.cpp
)
