# The creatures of the sea, the shore, the swamps and the jungle: one builder
# (or shared family) a file.
dm_sources(
  sunfish.cpp
  starfish.cpp
  snail.cpp
  stingray.cpp
  manta_ray.cpp
  goldfish.cpp
  fish.cpp
  beaver.cpp
  kangaroo.cpp
  velociraptor.cpp
  giraffe.cpp
  giant_bee.cpp
)
