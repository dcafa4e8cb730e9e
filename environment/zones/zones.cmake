# Easter-egg zones drifting and changing the music.
dm_sources(
  zones/egg_zones.cpp
)
