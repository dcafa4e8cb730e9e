# The player's body: movement, collision and the view; the GLFW seam.
dm_sources(
  input_seam.cpp
  held_move_keys.cpp
  camera_collision.cpp
  camera_move.cpp
  camera_gravity.cpp
  camera_view.cpp
  camera_start.cpp
  camera_regime.cpp
)
