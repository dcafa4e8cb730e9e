# The creatures of ice, snow, mountains, sand and the forest floor: one builder a file.
dm_sources(
  seal.cpp
  penguin.cpp
  goat.cpp
  bear_cub.cpp
  bear.cpp
  dingo.cpp
  scorpion.cpp
  crab.cpp
  bee.cpp
  ant.cpp
)
