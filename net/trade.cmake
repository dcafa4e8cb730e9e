# The player-to-player trade: its state, the exchange and the local offer.
dm_sources(
  trade/trade_state.cpp
  trade/trade_offer.cpp
)
