# Overlay toolkit (kit/): pm_ quads, text, flush, the panel program; and the
# GL half of the hotbar, creative and bag screens, which draws with it.
dm_sources(
  kit/gl_program.cpp
  kit/overlay.cpp
  kit/split_lines.cpp
  kit/overlay_gl.cpp
  items_gl.cpp
)
