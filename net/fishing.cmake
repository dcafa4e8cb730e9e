# The leaderboard and tournament records, the species pick and the fishing
# packets.
dm_sources(
  leaderboard.cpp
  fishing_packets.cpp
  leaderboard_board.cpp
)
