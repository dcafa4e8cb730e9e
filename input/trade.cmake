# The player-to-player trade: its state and the exchange.
dm_sources(
  trade/trade_state.cpp
  trade/trade_offer.cpp
)
