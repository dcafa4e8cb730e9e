# Villages: the layout and square, the common mechanics of the house builders
# and every building of a plot.
dm_sources(
  villages/village_layout.cpp
  villages/village_houses.cpp
  villages/village_forge.cpp
  villages/village_hall.cpp
  villages/village_watchtower.cpp
  villages/village_fishing_hall.cpp
  villages/village_barn.cpp
)
