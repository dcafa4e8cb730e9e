# Uniform settings shared by the world pass and the water reflection pass.
dm_sources(scene_uniforms_gl.cpp)
