# The rules of the server files: holding them, writing them.
dm_sources(
  server_files.cpp
)
