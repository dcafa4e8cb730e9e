# NPC bodies: collision, the walk and the way-clearer, gaits, physics, movers.
dm_sources(
  body/collision.cpp
  body/physics.cpp
  body/walk.cpp
  body/way_clearer.cpp
  body/gait.cpp
  body/movers.cpp
  body/edit_bodies.cpp
)
