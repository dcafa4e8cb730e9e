# The leaderboard and tournament records, the species pick, the fishing
# packets and the board's steps the endpoint takes.
dm_sources(
  leaderboard.cpp
  fishing_packets.cpp
  leaderboard_board.cpp
  leaderboard_steps.cpp
)
