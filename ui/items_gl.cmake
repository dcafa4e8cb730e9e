# The GL half of the hotbar, creative and bag screens, which draws with the
# 2D kit.
dm_sources(
  items_gl.cpp
)
