# The 2D kit: pm_ quads, text, flush, the panel program; and the GL helpers
# (shader building, textures) it and the world's drawing build on.
dm_sources(
  font8x8.cpp
  font_texture.cpp
  gl_program.cpp
  layout_record.cpp
  overlay.cpp
  text_layout.cpp
  split_lines.cpp
  overlay_gl.cpp
  gl_texture.cpp
  shader_build.cpp
)
