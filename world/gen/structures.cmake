# Structure toolkit (column probe, canvas, chest rule) and the landmark builders.
dm_sources(
  column_probe.cpp
  structures/struct_canvas.cpp
  structures/chest_rule.cpp
  structures/sky_islands.cpp
  structures/sky_craters.cpp
  structures/geode_spires.cpp
  structures/spawn_rotunda.cpp
  structures/marble_sanctuaries.cpp
  structures/structure_list.cpp
  structures/starter_house.cpp
  structures/obelisks.cpp
)
