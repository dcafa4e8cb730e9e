# Player figures (coloured and skinned avatars, wings), vehicles and character shadows.
dm_sources(
  avatar/avatar_pose.cpp
  avatar/player_wings.cpp
  avatar/coloured_avatar.cpp
  avatar/skin_batch.cpp
  avatar/skin_image.cpp
  avatar/skin_gl.cpp
  avatar/skin_draw_gl.cpp
  avatar/skinned_avatar.cpp
  avatar/vehicles.cpp
  avatar/character_shadows.cpp
  avatar/avatar_hooks.cpp
)
