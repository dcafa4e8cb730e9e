# The player's constructs scattered through generated chunks.
dm_sources(
  structures/user_constructs.cpp
)
