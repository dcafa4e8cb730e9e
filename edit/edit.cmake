# The one road of block edits every hand takes, the records a cell holds that
# it keeps, its receive side for the other players' edits, and the
# interaction hook table.
dm_sources(
  interact_hooks.cpp
  world_edit.cpp
  edit_records.cpp
  remote_edits.cpp
)
