# The guide beside the player's view: its movement, moods, tricks, dust and
# readout texts (render/navi draws it); its frame step with the companions'
# emotes and the coin price.
dm_sources(
  guide/navi_update.cpp
  guide/navi_tricks.cpp
  guide/navi_dust.cpp
  guide/navi_and_coin.cpp
)
