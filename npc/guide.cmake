# The guide beside the player's view: its movement, moods, tricks, dust and
# readout texts (render/navi draws it).
dm_sources(
  guide/navi_update.cpp
  guide/navi_tricks.cpp
  guide/navi_dust.cpp
)
