# Chunk meshing: vertex format, CPU meshers and the mesh upload.
dm_sources(
  chunk_vertex.cpp
  mesh_upload.cpp
)
