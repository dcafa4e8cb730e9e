# The block edits sent to the other players.
dm_sources(
  block_packets.cpp
  player_packets.cpp
)
