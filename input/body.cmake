# The player's body: movement, collision and the view; the GLFW seam.
dm_sources(
  body/input_seam.cpp
  body/held_move_keys.cpp
  body/camera_collision.cpp
  body/camera_move.cpp
  body/camera_gravity.cpp
  body/camera_view.cpp
  body/camera_start.cpp
  body/camera_regime.cpp
)
