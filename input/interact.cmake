# Mouse buttons of the running game: the click list, breaking and placing
# blocks and placeable items, and the one road of a hand-made block edit.
dm_sources(
  interact_hooks.cpp
  block_edit.cpp
  break_block.cpp
  place_block.cpp
  mouse_dispatch.cpp
)
