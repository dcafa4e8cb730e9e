# The block edits sent to the other players.
dm_sources(
  block_packets.cpp
  player_packets.cpp
)
# The host's weather, calendar and circuitry state.
dm_sources(environment_packets.cpp)
