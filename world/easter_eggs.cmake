# Block-pattern easter eggs.
dm_sources(
  easter_eggs.cpp
)
