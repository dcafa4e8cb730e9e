# Chunk meshing on the GL side: the mesh upload.
dm_sources(
  mesh_upload.cpp
  chunk_upload_gl.cpp
)
