# The views the circuitry opens onto the world: in-world screens, the
# placed-camera view and the camera drone with its clips.
dm_sources(
  circuitry_views/camera_drone.cpp
  circuitry_views/drone_flights.cpp
  circuitry_views/drone_view.cpp
  circuitry_views/in_world_screens.cpp
  circuitry_views/placed_camera_view.cpp
  circuitry_views/install_circuitry_views.cpp
)
