# The one road of block edits every hand takes, and the interaction hook table.
dm_sources(
  interact_hooks.cpp
  world_edit.cpp
)
