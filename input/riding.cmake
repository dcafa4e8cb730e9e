# Riding: moving the placed crafts and the ridden creature every frame.
dm_sources(
  riding/riding_input.cpp
  riding/water_craft.cpp
  riding/mount_ride.cpp
  riding/mine_cart.cpp
  riding/balloon.cpp
  riding/hover_blocks.cpp
  riding/install_riding.cpp
)
