# The ships: the Pirate Ship afloat and the Sunken Ship below the surface.
dm_sources(
  ships/pirate_ship.cpp
  ships/sunken_ship.cpp
)
