# Dungeons of the dungeons-and-ruins switch: the Desert Pyramid.
dm_sources(
  dungeons/box_fill.cpp
  dungeons/pyramid_site.cpp
  dungeons/pyramid_shell.cpp
  dungeons/pyramid_levels.cpp
)
