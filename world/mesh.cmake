# Chunk meshing on the CPU (no GL call): the vertex format, the block
# opacity table, the meshers of faces, fluids, see-through blocks and the far
# levels, grass and flame records and the block point lights near the eye.
dm_sources(
  mesh/chunk_vertex.cpp
  mesh/block_opacity.cpp
  mesh/mesh_context.cpp
  mesh/mesh_build.cpp
  mesh/mesh_faces.cpp
  mesh/mesh_fluids.cpp
  mesh/mesh_seethrough.cpp
  mesh/mesh_lod.cpp
  mesh/decor_instances.cpp
  mesh/point_lights.cpp
)
