# Dungeons of the dungeons-and-ruins switch: the Dragon Citadel and the Desert Pyramid.
dm_sources(
  dungeons/box_fill.cpp
  dungeons/citadel_site.cpp
  dungeons/citadel_layout.cpp
  dungeons/pyramid_site.cpp
  dungeons/pyramid_shell.cpp
  dungeons/pyramid_levels.cpp
  dungeons/pyramid_puzzles.cpp
  dungeons/pyramid_traps.cpp
  dungeons/pyramid_garrison.cpp
  dungeons/pyramid_loot.cpp
  dungeons/catacomb_site.cpp
  dungeons/catacomb_layout.cpp
  dungeons/catacomb_carve.cpp
  dungeons/catacomb_records.cpp
)
