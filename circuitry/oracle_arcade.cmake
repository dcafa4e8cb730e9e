# The oracle's generated game going into a Script Terminal beside it.
dm_sources(
  oracle_arcade.cpp
)
