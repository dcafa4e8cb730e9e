# The one road of block edits every hand takes, its receive side for the
# other players' edits, and the interaction hook table.
dm_sources(
  interact_hooks.cpp
  world_edit.cpp
  remote_edits.cpp
)
