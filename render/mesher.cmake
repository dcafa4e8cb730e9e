# Chunk meshing: vertex format, CPU meshers and the mesh upload.
dm_sources(
  chunk_vertex.cpp
  block_opacity.cpp
  mesh_context.cpp
  mesh_build.cpp
  mesh_faces.cpp
  mesh_fluids.cpp
  mesh_seethrough.cpp
  mesh_lod.cpp
  mesh_upload.cpp
  chunk_upload_gl.cpp
)
