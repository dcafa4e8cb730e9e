# Overlay toolkit: pm_ quads, text, flush, and the 8 x 8 fonts.
dm_sources(
  font8x8.cpp
  font_fold.cpp
  gl_program.cpp
  overlay.cpp
  overlay_gl.cpp
)
