# The creatures of the meadow: one builder a file.
dm_sources(
  horse.cpp
  sheep.cpp
  bunny.cpp
  wolf.cpp
  pig.cpp
  squirrel.cpp
  chipmunk.cpp
  cat.cpp
  bird.cpp
)
