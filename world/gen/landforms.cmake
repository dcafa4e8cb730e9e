# Phases 6-7: gullies and the landforms.
dm_sources(
  landforms/gullies.cpp
  landforms/crater_lakes.cpp
  landforms/volcanic_cones.cpp
  landforms/arches_ridges_spires.cpp
  landforms/landform_pass.cpp
)
