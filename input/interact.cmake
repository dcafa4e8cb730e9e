# Mouse buttons of the running game: the click list, breaking and placing
# blocks and placeable items, the one road of a hand-made block edit, and the
# placed vehicles that clicks set down and the frame runs.
dm_sources(
  block_edit.cpp
  break_block.cpp
  place_block.cpp
  mouse_dispatch.cpp
  screen_clicks.cpp
  vehicles.cpp
  emote_click.cpp
  interact_steps.cpp
  joystick_pointer.cpp
)
