# Construct files, the construct loader and the definitions a world keeps.
dm_sources(
  dir_listing.cpp
  constructs/construct_def.cpp
  constructs/construct_dir.cpp
  constructs/construct_file.cpp
  constructs/construct_world.cpp
  constructs/construct_store.cpp
)
