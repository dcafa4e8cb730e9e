# Shadows, water reflection, grass and flames, torch flames and the
# compute-shader mesher.
dm_sources(
  shadow_cascades.cpp
  shadow_pass.cpp
  reflection_camera.cpp
  reflection_pass.cpp
  decor_draw.cpp
  torch_flames.cpp
  torch_draw.cpp
  compute_mesher.cpp
  compute_mesher_gl.cpp
  shaders_compute.cpp
)
