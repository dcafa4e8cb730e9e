# Cameras, handycams and televisions, with the camera and handycam commands.
dm_sources(
  camera_devices.cpp
  handycam_carry.cpp
  camera_commands.cpp
  install_cameras.cpp
)
