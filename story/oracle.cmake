# The oracle and the arcade programs the language model writes.
dm_sources(
  oracle.cpp
  arcade_generation.cpp
)
