# The oracle terminal's panel.
dm_sources(
  oracle_panel.cpp
)
