# The player-to-player trade as the running game drives it: this machine's
# endpoint, the bag, the experience and the cursor.
dm_sources(
  trade/live_trade.cpp
)
